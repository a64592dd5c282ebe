#include "gridtool/window_logic/grid_tool.h"

#include "gridtool/job/grid_run.h"
#include "gridtool/job/grid_stage_texts.h"
#include "gridtool/maps/map_boxes.h"
#include "gridtool/window_logic/offset_texts.h"
#include "mapfiles/default_map_folder.h"
#include "mapfiles/dropped_folder.h"
#include "platform/os/file_system.h"

std::string StartMapFolder(const std::string& programFileName, const std::string& folderArgument) {
  if (folderArgument.empty()) return DefaultMapFolder(programFileName);
  const std::string folder = AbsolutePath(folderArgument);
  if (FileExists(folder)) return DefaultMapFolder(folder);
  return folder;
}

void TGridTool::FormCreate(const std::string& programFileName, const std::string& folderArgument) {
  CancelRequested = false;
  CloseRequested = false;
  FirstShow = true;
  SetMapFolder(StartMapFolder(programFileName, folderArgument));
  DeltaY = 0;
  DeltaX = 0;
}

void TGridTool::SetMapFolder(const std::string& folder) {
  MapFolder = folder;
  view_.ShowMapFolder(MapFolder);
}

void TGridTool::FormShow() {
  if (!FirstShow) return;
  FirstShow = false;
  RefreshMaps();
}

bool TGridTool::FormCloseQuery() {
  CloseRequested = true;
  return true;
}

void TGridTool::BaseCBoxSelect() { RefreshMaps(); }

void TGridTool::CBClick() {
  UpdateMakeAction();
  view_.ShowStatus("");
}

void TGridTool::OpenFolderActExecute(TFolderChooser& chooser) {
  std::string chosen;
  if (!chooser.Choose(MapFolder, chosen)) return;
  SetMapFolder(chosen);
  RefreshMaps();
}

bool TGridTool::AcceptsDroppedFiles(const std::vector<std::string>& paths) const {
  return view_.IsActionEnabled(TGridAction::OpenFolder) && DroppedMapFolder(paths).has_value();
}

bool TGridTool::FormDropFiles(const std::vector<std::string>& paths) {
  // A run disables Folder, and so the drop too.
  if (!view_.IsActionEnabled(TGridAction::OpenFolder)) return false;
  const std::optional<std::string> folder = DroppedMapFolder(paths);
  if (!folder) return false;
  SetMapFolder(*folder);
  RefreshMaps();
  return true;
}

void TGridTool::OptActExecute(TOffsetDialog& dialog) {
  dialog.Execute(DeltaY, DeltaX);
  if (DeltaY == 0 && DeltaX == 0) {
    view_.HideOffsetPanel();
  } else {
    view_.ShowOffsetPanel(OffsetSummaryText(DeltaY, DeltaX));
  }
  view_.ShowStatus(OffsetStatusText(DeltaY, DeltaX));
}

void TGridTool::CancelActExecute() { CancelRequested = true; }

void TGridTool::RefreshMaps() {
  CheckBaseMaps(MapFolder, GetBaseMapType(), view_.MapBoxes());
  UpdateMakeAction();
  view_.ShowStatus("");
}

TMapType TGridTool::GetBaseMapType() const { return BaseMapTypeOfIndex(view_.BaseTypeIndex()); }

TMapType TGridTool::GetTrgMapType() const { return TargetMapTypeOfIndex(view_.TargetTypeIndex()); }

void TGridTool::UpdateMakeAction() {
  // During a run Make stays disabled; the run enables it when it ends.
  if (!running_) view_.SetActionEnabled(TGridAction::Make, CheckMakable(view_.MapBoxes()));
}

void TGridTool::SetRunActions(bool running) {
  running_ = running;
  // Cancel is enabled before the others are disabled, so that focus leaving a disabled button
  // can land on it.
  if (running) view_.SetActionEnabled(TGridAction::Cancel, true);
  view_.SetActionEnabled(TGridAction::OpenFolder, !running);
  view_.SetActionEnabled(TGridAction::Make, !running);
  view_.SetActionEnabled(TGridAction::Option, !running);
  view_.SetActionEnabled(TGridAction::About, !running);
  if (!running) view_.SetActionEnabled(TGridAction::Cancel, false);
}

void TGridTool::MakeActExecute() {
  if (running_) return;
  TGridRequest request;
  request.MapFolder = MapFolder;
  request.DeltaY = DeltaY;
  request.DeltaX = DeltaX;
  request.ProgressClock = ProgressClock;
  TGridRun run(std::move(request), *this);
  // Whatever way a run that has begun ends, the actions come back, Make without asking whether
  // anything is makable, and the focus goes back where it was. A run refused before it began
  // (another run holds the folder) has changed nothing of the window.
  struct TRestore {
    TGridTool& tool;
    const TGridRun& run;
    ~TRestore() {
      tool.fileInWork_ = run.FileInWork();
      if (!tool.running_) return;
      tool.SetRunActions(false);
      tool.view_.RestoreFocus();
    }
  } restore{*this, run};
  run.MakeMaps();
}

bool TGridTool::WantsMap(TFacet facet, TMapScale scale) {
  const TMapBoxes& boxes = view_.MapBoxes();
  return boxes.IsEnabled(facet, scale) && boxes.IsTicked(facet, scale);
}

void TGridTool::RunStarted() {
  CancelRequested = false;
  view_.NoteFocus();
  SetRunActions(true);
  view_.FocusCancel();
  view_.Repaint();
}

void TGridTool::JobStarted(TFacet facet, TMapScale scale) {
  label_ = GetMapLabel(facet, scale);
  view_.ShowStatus(label_);
  view_.Repaint();
}

void TGridTool::StageStarted(TGridStage stage) {
  view_.ShowStatus(label_ + GridStageText(stage));
  view_.Repaint();
}

void TGridTool::RowDrawn(std::int32_t, std::int32_t percent) {
  view_.ShowStatus(label_ + DrawingProgressText(percent));
}

TGridStop TGridTool::StopRequested() {
  if (CancelRequested) return TGridStop::Cancel;
  return CloseRequested ? TGridStop::Close : TGridStop::None;
}

void TGridTool::RunEnded(TGridRunEnd end) { view_.ShowStatus(RunEndText(end)); }
