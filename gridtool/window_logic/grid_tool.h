#pragma once
// The grid overlay tool's main-window logic, free of any toolkit: the map folder, the grid
// offset, the stop flags and the handlers of the window's events and actions. The window binds
// its controls to it through TGridView; it binds the window to the batch run (TGridRun): the
// ticks and type lists answer the run's questions, and the run's stages become the status texts.

#include <cstdint>
#include <string>
#include <vector>

#include "gridtool/job/grid_run_events.h"
#include "gridtool/maps/grid_texts.h"
#include "gridtool/maps/map_catalogue.h"
#include "gridtool/window_logic/grid_view.h"
#include "platform/os/progress_pace.h"

class TGridTool : private TGridRunEvents {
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

  std::string MapFolder;
  std::int32_t DeltaY = 0;
  std::int32_t DeltaX = 0;
  bool CancelRequested = false;
  bool CloseRequested = false;
  bool FirstShow = true;

  // The clock that paces the drawing stage's progress texts (TProgressPace): empty for the
  // system's; tests hand in their own.
  TProgressPace::TClock ProgressClock;

  // True while a batch run goes on; a run never starts inside another.
  bool Running() const { return running_; }
  // The file the last run was working on when it stopped: the base map it read, or the target
  // it wrote. Empty when it ended normally. What an error of the run is about, when its message
  // does not say.
  const std::string& FileInWork() const { return fileInWork_; }

 private:
  // The run as the window shows it. It asks for the ticks and the type lists at its moments;
  // each job's stage is the map label and the stage's words in status panel 1, painted at once,
  // its drawing progress the same without the painting; the window handles its messages after
  // every row and after each map, while Cancel still has the focus; Cancel and a close stop it.
  bool WantsMap(TFacet facet, TMapScale scale) override;
  TMapType BaseMapType() override { return GetBaseMapType(); }
  TMapType TargetMapType() override { return GetTrgMapType(); }
  void RunStarted() override;
  void JobStarted(TFacet facet, TMapScale scale) override;
  void StageStarted(TGridStage stage) override;
  void RowDrawn(std::int32_t row, std::int32_t percent) override;
  void ProcessMessages() override { view_.ProcessMessages(); }
  TGridStop StopRequested() override;
  void RunEnded(TGridRunEnd end) override;

  void UpdateMakeAction();
  void SetRunActions(bool running);

  void SetMapFolder(const std::string& folder);

  TGridView& view_;
  bool running_ = false;
  std::string fileInWork_;
  std::string label_;  // the map label of the job under way
};

// The first map folder of the window: the folder named on the command line made absolute (a
// file named there stands for its folder), or, without one, the program file's folder.
std::string StartMapFolder(const std::string& programFileName, const std::string& folderArgument);
