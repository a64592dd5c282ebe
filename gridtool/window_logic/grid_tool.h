#pragma once
// The grid overlay tool's main-window logic, free of any toolkit: the map folder,
// the grid offset, the stop flags, the handlers of the window's events and
// actions, the batch run and the grid job. The window binds its controls to it
// through TGridView.

#include <cstdint>
#include <string>
#include <vector>

#include "gridtool/job/grid_run_listener.h"
#include "gridtool/maps/grid_texts.h"
#include "gridtool/maps/map_catalogue.h"
#include "gridtool/window_logic/grid_view.h"
#include "platform/os/progress_pace.h"

class TGridTool {
 public:
  explicit TGridTool(TGridView& view) : view_(view) {}

  // Window created: flags cleared, offset 0, 0, and the map folder: the folder given on the
  // command line (see StartMapFolder), else the program file's folder.
  void FormCreate(const std::string& programFileName, const std::string& folderArgument = {});
  // Window shown: the first show works out availability.
  void FormShow();
  // The window is asked to close: the running job stops after its row. Always grants the close.
  bool FormCloseQuery();
  void BaseCBoxSelect();
  void CBClick();
  void OpenFolderActExecute(TFolderChooser& chooser);
  // Names dropped onto the window: the map folder they stand for (DroppedMapFolder: a folder,
  // or the folder of a map file) becomes the map folder as if chosen with the Folder action,
  // and only while that action is enabled. False, with nothing changed, when it is not taken.
  bool FormDropFiles(const std::vector<std::string>& paths);
  // Whether a drop of these names would be taken now: the window's answer while they are
  // dragged over it.
  bool AcceptsDroppedFiles(const std::vector<std::string>& paths) const;
  void OptActExecute(TOffsetDialog& dialog);
  // The batch run: every enabled and ticked map, group by group, scale by scale.
  void MakeActExecute();
  void CancelActExecute();

  // Availability of the twelve maps, the Make action's state, and an empty status panel 1.
  void RefreshMaps();
  TMapType GetBaseMapType() const;
  TMapType GetTrgMapType() const;

  // The grid job for one map: check and repair, load, grid, reduce, back up and save.
  void MakeGriddedMap(TFacet facet, TMapScale scale);

  std::string MapFolder;
  // Where the targets and their backups go: empty for the map folder. When it is another folder,
  // the map folder is only read: a base map in the illegal format is repaired in memory.
  std::string OutFolder;
  std::int32_t DeltaY = 0;
  std::int32_t DeltaX = 0;
  bool CancelRequested = false;
  bool CloseRequested = false;
  bool FirstShow = true;

  // A dry run: the batch run does all its work in memory and writes nothing. It takes no
  // folder lock, repairs no base map on disk and writes no target; its listener hears what a
  // real run would do now, and it meets the errors of reading that a real run would meet.
  bool DryRun = false;

  // The clock that paces the drawing stage's progress texts (TProgressPace): empty for the
  // system's; tests hand in their own.
  TProgressPace::TClock ProgressClock;

  // True while a batch run goes on; a run never starts inside another.
  bool Running() const { return running_; }
  // The file the last run was working on when it stopped: the base map it read, or the target
  // it wrote. Empty when it ended normally. What an error of the run is about, when its message
  // does not say.
  const std::string& FileInWork() const { return fileInWork_; }

  // The folder the targets are written to: OutFolder, or the map folder.
  std::string TargetFolder() const { return WritesElsewhere() ? OutFolder : MapFolder; }
  bool WritesElsewhere() const;
  // Told what each run does to the files; nullptr (the default) for nobody.
  void SetRunListener(TGridRunListener* listener) { listener_ = listener; }
  TGridRunListener* RunListener() const { return listener_; }

 private:
  bool StopRequested() const { return CancelRequested || CloseRequested; }
  void UpdateMakeAction();
  void SetRunActions(bool running);

  void SetMapFolder(const std::string& folder);

  TGridView& view_;
  TGridRunListener* listener_ = nullptr;
  bool running_ = false;
  std::string fileInWork_;
};

// The first map folder of the window: the folder named on the command line made absolute (a
// file named there stands for its folder), or, without one, the program file's folder.
std::string StartMapFolder(const std::string& programFileName, const std::string& folderArgument);
