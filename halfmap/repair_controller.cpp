#include "halfmap/repair_controller.h"

#include <utility>
#include <vector>

#include "halfmap/force_break.h"
#include "halfmap/half_map_names.h"
#include "halfmap/make_half_map.h"
#include "halfmap/paced_progress.h"
#include "mapfiles/default_map_folder.h"
#include "mapfiles/dropped_folder.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/streams/temp_names.h"

TRepairController::TRepairController(TRepairView& view, std::string folder, TMakeHalfMap make, TFolderOrigin origin)
    : view_(view),
      folder_(std::move(folder)),
      mayAskForFolder_(origin == TFolderOrigin::ProgramFolder),
      make_(make ? std::move(make)
                 : TMakeHalfMap([](const std::string& f, const std::string& l, TProgressSink& p, const TBreakCheck& b) {
                     MakeHalfMap(f, l, p, b);
                   })) {
  view_.ShowMapFolder(folder_);
}

void TRepairController::FormShow() {
  // Only the first showing looks for the maps; restoring a minimised window does not.
  if (!firstShow_) return;
  firstShow_ = false;
  view_.PostCheckMaps();
}

bool TRepairController::FindMaps() {
  bool anyFound = false;
  for (int row = 0; row < kMapRowCount; ++row) {
    const bool found = FileExists(HalfMapSourceName(folder_, HalfMapLetters[static_cast<std::size_t>(row)]));
    rowEnabled_[static_cast<std::size_t>(row)] = found;
    view_.SetRowEnabled(row, found);
    anyFound = anyFound || found;
  }
  return anyFound;
}

void TRepairController::CheckMaps() {
  bool anyFound = FindMaps();
  // An installed program's folder holds no map: the user is asked once where the maps are.
  // Cancel keeps the program's folder and its answer.
  if (!anyFound && mayAskForFolder_) {
    mayAskForFolder_ = false;
    std::string chosen;
    if (view_.ChooseFolder(RepairTexts().MapFolderTitle, folder_, chosen)) {
      folder_ = FolderWithSeparator(chosen);
      view_.ShowMapFolder(folder_);
      anyFound = FindMaps();
    }
  }
  if (!anyFound) {
    view_.SetStatusText(RepairTexts().NoMapStatus);
    view_.SetRunEnabled(false);  // a dropped folder without maps after one with them
    runState_ = TRunState::rsNoMap;
    return;
  }
  runState_ = TRunState::rsReady;
  view_.SetStatusText(RepairTexts().ReadyStatus);
  view_.SetRunEnabled(true);
  view_.FocusRun();  // the window opens ready for Enter or Space to start the run
}

bool TRepairController::AcceptsDroppedFiles(const std::vector<std::string>& paths) const {
  return BeforeRun() && DroppedMapFolder(paths).has_value();
}

bool TRepairController::FormDropFiles(const std::vector<std::string>& paths) {
  if (!BeforeRun()) return false;
  const std::optional<std::string> folder = DroppedMapFolder(paths);
  if (!folder) return false;
  folder_ = FolderWithSeparator(*folder);
  view_.ShowMapFolder(folder_);
  mayAskForFolder_ = false;  // the user has named the map folder
  CheckMaps();
  return true;
}

void TRepairController::Button1Click() {
  // The run button is disabled while a run goes on; this also keeps a run from nesting.
  if (runState_ == TRunState::rsRunning) return;
  // The run holds the folder until it ends. A second run on it is refused here, before the
  // window changes, so that the run button stays ready for a later try.
  const TFolderLock lock(folder_);
  std::vector<std::string> targets;
  for (const char* letters : HalfMapLetters) targets.push_back(HalfMapTargetName(folder_, letters));
  RemoveLeftoverTempFiles(lock, targets);
  runState_ = TRunState::rsRunning;
  view_.SetRunEnabled(false);
  view_.SetButton2Caption(RepairTexts().BreakCaption);
  // However the run was started, Enter and Space now break it.
  view_.FocusButton2();
  breakRequested_ = false;
  fileInWork_.clear();
  try {
    RunRows();
    view_.SetStatusText(RepairTexts().DoneStatus);
    view_.SetStatusDetail("");
  } catch (const EForceBreak& e) {
    view_.SetStatusText(e.Message());
    view_.SetStatusDetail(e.Detail());
  } catch (...) {
    EndRun();  // other errors go on to the caller's error report; the window stays to show it
    throw;
  }
  EndRun();
  if (closeRequested_) view_.Close();
}

void TRepairController::RunRows() {
  for (int row = 0; row < kMapRowCount; ++row) {
    if (!rowEnabled_[static_cast<std::size_t>(row)]) continue;
    const char* letters = HalfMapLetters[static_cast<std::size_t>(row)];
    fileInWork_ = HalfMapSourceName(folder_, letters);
    // The break check still handles the window's messages before every row; the bar moves at
    // the pace of its painting.
    TPacedProgress progress(view_.RowProgress(row), progressClock_);
    make_(folder_, letters, progress, [this] { CheckBreak(); });
  }
  fileInWork_.clear();
}

void TRepairController::EndRun() {
  view_.SetButton2Caption(RepairTexts().QuitCaption);
  runState_ = TRunState::rsDone;
}

void TRepairController::Button2Click() {
  if (runState_ == TRunState::rsRunning) {
    breakRequested_ = true;  // the run stops at its next break check
    return;
  }
  view_.Close();
}

bool TRepairController::FormCloseQuery() {
  if (runState_ != TRunState::rsRunning) return true;
  // Closing now would leave the run going on unseen: break it, and close once it has stopped.
  breakRequested_ = true;
  closeRequested_ = true;
  return false;
}

void TRepairController::CheckBreak() {
  view_.ProcessMessages();
  if (breakRequested_) throw EForceBreak(RepairTexts().BreakText);
}

TStartFolder StartFolder(const std::string& folderArgument) {
  if (folderArgument.empty())
    return {FolderWithSeparator(DefaultMapFolder(ProgramFileName())), TRepairController::TFolderOrigin::ProgramFolder};
  std::string folder = AbsolutePath(folderArgument);
  if (FileExists(folder)) folder = DefaultMapFolder(folder);  // a file stands for its folder
  return {FolderWithSeparator(folder), TRepairController::TFolderOrigin::Named};
}
