#pragma once
// The batch run of the grid tool and its job for one map, below any window: what the Make
// action does, and what the command line, the benchmarks and the fuzz targets run directly.
// The request says what to do; the events answer the run's questions at their moments and hear
// its stages and progress; the listener, when there is one, hears what it does to the files.

#include <string>

#include "gridtool/job/grid_request.h"
#include "gridtool/job/grid_run_events.h"
#include "gridtool/job/grid_run_listener.h"
#include "gridtool/maps/map_catalogue.h"

class TGridRun {
 public:
  // listener: told what the run does to the files; nullptr for nobody.
  TGridRun(TGridRequest request, TGridRunEvents& events, TGridRunListener* listener = nullptr);
  TGridRun(const TGridRun&) = delete;
  TGridRun& operator=(const TGridRun&) = delete;

  // The batch run: every map the events want, group by group in TFacet order and scale by
  // scale, each asked for when the run reaches it. The run holds its map folder, and the folder
  // it writes the targets to when that is another one, from before it touches a file until it
  // ends (a dry run holds none); a second run on either folder is refused with EFolderInUse
  // before anything is told or touched. While a folder is held, what killed runs left behind in
  // it goes (never in a map folder that the run only reads). A Cancel or Close after a map ends
  // the run; every error ends it at once, and passes on.
  void MakeMaps();

  // The grid job for one map: check and repair, load, grid, reduce, back up and save. Returns
  // early, with nothing saved, when the events ask to stop after a row; every error passes on.
  void MakeGriddedMap(TFacet facet, TMapScale scale);

  // The file the run was working on when it stopped: the base map it read, or the target it
  // wrote. Empty when it ended normally, or stopped on a request. What an error of the run is
  // about, when its message does not say.
  const std::string& FileInWork() const { return fileInWork_; }

 private:
  const TGridRequest request_;
  TGridRunEvents& events_;
  TGridRunListener& listener_;
  std::string fileInWork_;
};
