// The batch run of the Make action.

#include <memory>
#include <vector>

#include "gridtool/maps/map_layout.h"
#include "gridtool/window_logic/grid_tool.h"
#include "platform/os/folder_lock.h"
#include "platform/streams/temp_names.h"

namespace {

// Every file that a run may write in a folder: the targets of every type with their backups,
// and, in the map folder, the base maps (repaired in place) with their bad-data names.
std::vector<std::string> FilesOfARun(const std::string& folder, bool withBaseMaps) {
  std::vector<std::string> files;
  for (TFacet facet = 0; facet < FacetCount; ++facet) {
    for (TMapType type = 0; type < MapTypeCount; ++type) {
      for (TMapScale scale = 0; scale < MapScaleCount; ++scale) {
        const std::string base = GetBaseMapFileName(folder, facet, type, scale);
        const TTargetNames targets = GetTrgMapFileNames(folder, facet, type, scale);
        for (const std::string& file : {base, targets.First, targets.Second}) {
          if (file.empty() || (file == base && !withBaseMaps)) continue;
          files.push_back(file);
          files.push_back(file == base ? BadDataFileName(file) : BackupFileName(file));
        }
      }
    }
  }
  return files;
}

}  // namespace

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
  // The run holds its map folder until it ends, from before it touches a file, and the folder
  // it writes the targets to when that is another one: the base maps it reads must not change
  // under it either. A second run on either folder is refused here, before anything of the
  // window changes; while a folder is held, what killed runs left behind in it can go (never in
  // a map folder that the run only reads).
  fileInWork_.clear();
  // A dry run writes nothing, so it holds no folder and removes nothing.
  std::unique_ptr<TFolderLock> lock, outLock;
  if (!DryRun) {
    lock = std::make_unique<TFolderLock>(MapFolder);
    if (WritesElsewhere()) {
      outLock = std::make_unique<TFolderLock>(OutFolder);
      RemoveLeftoverTempFiles(*outLock, FilesOfARun(OutFolder, false));
    } else {
      RemoveLeftoverTempFiles(*lock, FilesOfARun(MapFolder, true));
    }
  }
  CancelRequested = false;
  view_.NoteFocus();
  SetRunActions(true);
  // Whatever way the run ends, the actions come back, Make without asking whether anything is
  // makable, and the focus goes back where it was.
  struct Restore {
    TGridTool& tool;
    ~Restore() {
      tool.SetRunActions(false);
      tool.view_.RestoreFocus();
    }
  } restore{*this};
  view_.Repaint();

  bool made = false;
  for (TFacet facet = 0; facet < FacetCount; ++facet) {
    for (TMapScale scale = 0; scale < MapScaleCount; ++scale) {
      const TMapBoxes& boxes = view_.MapBoxes();
      if (!boxes.IsEnabled(facet, scale) || !boxes.IsTicked(facet, scale)) continue;
      MakeGriddedMap(facet, scale);
      made = true;
      if (CancelRequested) {
        view_.ShowStatus(GridTexts().RunCancelled);
        return;
      }
      if (CloseRequested) return;
    }
  }
  if (made && !CloseRequested) view_.ShowStatus(GridTexts().RunCompleted);
}
