#pragma once
// The repair tool window's logic, apart from any toolkit: run state, first-show and break
// flags, the map check, the run over the three map types, and the quit/break button.
// The window binds its controls to TRepairView and forwards its events here.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "halfmap/progress.h"
#include "halfmap/repair_texts.h"
#include "platform/os/progress_pace.h"

enum class TRunState : std::uint8_t { rsNoMap = 0, rsReady = 1, rsRunning = 2, rsDone = 3 };

// Rows of the window, one per map type: normal, no statics, X-ray.
inline constexpr int kMapRowCount = 3;

// What the program does, for its usage text.
inline constexpr const char* kProgramDescription =
    "Rebuilds the half-scale Felucca & Trammel maps of UOAM from the full-scale maps in\n"
    "FOLDER (default: the program's own folder; when that holds none, the window asks once).";

class TRepairView {
 public:
  virtual ~TRepairView() = default;
  virtual void SetRowEnabled(int row, bool enabled) = 0;  // the row's label, greyed when false
  virtual TProgressSink& RowProgress(int row) = 0;        // the row's progress bar
  virtual void SetRunEnabled(bool enabled) = 0;           // Button1
  virtual void FocusRun() = 0;                            // keyboard focus to Button1
  // Keyboard focus to Button2, which breaks the run while it goes on and keeps the focus after
  // it (Button1 stays disabled then).
  virtual void FocusButton2() = 0;
  virtual void SetButton2Caption(const std::string& caption) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  // What stands behind the status text of a failed run: the file and the system's reason
  // ('Cannot create file "…". Read-only file system'), shown where a user can find it (the
  // status bar's tooltip) without changing the text; empty for none.
  virtual void SetStatusDetail(const std::string& detail) = 0;
  virtual void Close() = 0;
  virtual void ProcessMessages() = 0;
  // Queues a call of CheckMaps for when the event loop next runs.
  virtual void PostCheckMaps() = 0;
  // The folder picker with the given title and folder preselected: true with the chosen folder,
  // false when cancelled.
  virtual bool ChooseFolder(const std::string& title, const std::string& initialFolder, std::string& chosen) = 0;
  // The folder in use, shown where a user can find it (a tooltip) without taking the place of
  // any described control. Called whenever the folder is set.
  virtual void ShowMapFolder(const std::string& folder) = 0;
};

using TMakeHalfMap = std::function<void(const std::string& folder, const std::string& letters, TProgressSink& progress,
                                        const TBreakCheck& checkBreak)>;

class TRepairController {
 public:
  // How the folder was found: named on the command line, or the program's own folder. Only
  // the program's own folder is worth a question when it holds no map (an installed program).
  enum class TFolderOrigin : std::uint8_t { Named, ProgramFolder };

  // The window's creation: state rsReady, first show still to come. The maps are looked for
  // in folder; make regenerates one map (MakeHalfMap unless a test supplies another).
  TRepairController(TRepairView& view, std::string folder, TMakeHalfMap make = {},
                    TFolderOrigin origin = TFolderOrigin::Named);

  void FormShow();
  void CheckMaps();
  // Names dropped onto the window before its run: the map folder they stand for
  // (DroppedMapFolder: a folder, or the folder of a map file) becomes the folder, as if chosen
  // with the folder picker, and the maps are looked for there. False, with nothing changed, when
  // it is not taken: during or after the run, or names that stand for no folder.
  bool FormDropFiles(const std::vector<std::string>& paths);
  // Whether a drop of these names would be taken now: the window's answer while they are
  // dragged over it.
  bool AcceptsDroppedFiles(const std::vector<std::string>& paths) const;
  // The run. Raises EFolderInUse, with the window unchanged, when another run holds the folder.
  void Button1Click();
  void Button2Click();
  // The window is asked to close (its close box, the system menu): granted unless a run goes
  // on; then it acts as the break button, and the window closes once the run has stopped.
  bool FormCloseQuery();
  // The break check handed to each regeneration.
  void CheckBreak();
  // The clock that paces the progress bars (TPacedProgress): empty for the system's; tests
  // hand in their own.
  void SetProgressClock(TProgressPace::TClock clock) { progressClock_ = std::move(clock); }

  TRunState RunState() const { return runState_; }
  bool FirstShow() const { return firstShow_; }
  bool BreakRequested() const { return breakRequested_; }
  bool CloseRequested() const { return closeRequested_; }
  bool RowEnabled(int row) const { return rowEnabled_.at(static_cast<std::size_t>(row)); }
  const std::string& Folder() const { return folder_; }
  // The full-scale map the run was working on when it stopped; empty when it ended normally.
  // What an error of the run is about, when its message does not say.
  const std::string& FileInWork() const { return fileInWork_; }

 private:
  void RunRows();
  void EndRun();
  // The window has not run yet: the folder may still change.
  bool BeforeRun() const { return runState_ == TRunState::rsReady || runState_ == TRunState::rsNoMap; }
  // Enables the rows whose full-scale map is in the folder; true when any is.
  bool FindMaps();

  TRepairView& view_;
  std::string folder_;
  // The map check may ask once for another folder: the program's own folder holds no map.
  bool mayAskForFolder_;
  const TMakeHalfMap make_;
  TRunState runState_ = TRunState::rsReady;
  bool firstShow_ = true;
  bool breakRequested_ = false;
  bool closeRequested_ = false;  // a close asked for during the run: close when it has stopped
  std::string fileInWork_;
  TProgressPace::TClock progressClock_;
  // Mirrors the row labels: true when the row's full-scale map was found (all true before the check).
  std::array<bool, kMapRowCount> rowEnabled_{true, true, true};
};

// The folder the window works in: the folder named on the command line, made absolute (a file
// named there stands for its folder), or without one the program's own folder.
struct TStartFolder {
  std::string folder;  // ends with its separator
  TRepairController::TFolderOrigin origin;
};
TStartFolder StartFolder(const std::string& folderArgument);
