#pragma once
// What a batch run of the grid tool, or one job of it, is asked to do before it starts: the
// folders, the grid offset, whether it is a dry run, and the clock that paces its progress.
// What the run reads at a later moment (which maps, the base and target types) it asks its
// caller for then (gridtool/job/grid_run_events.h).

#include <cstdint>
#include <string>

#include "platform/os/file_system.h"
#include "platform/os/progress_pace.h"

struct TGridRequest {
  // The folder of the base maps.
  std::string MapFolder;
  // Where the targets and their backups go: empty for the map folder. When it is another folder,
  // the map folder is only read: a base map in the illegal format is repaired in memory.
  std::string OutFolder;
  // The grid offset in dots, positive towards south and east.
  std::int32_t DeltaY = 0;
  std::int32_t DeltaX = 0;
  // A dry run: the batch run does all its work in memory and writes nothing. It takes no folder
  // lock, repairs no base map on disk and writes no target; its listener hears what a real run
  // would do now, and it meets the errors of reading that a real run would meet.
  bool DryRun = false;
  // The clock that paces the drawing stage's progress (TProgressPace): empty for the system's;
  // tests hand in their own.
  TProgressPace::TClock ProgressClock;

  // True when the targets go to another folder than the map folder (not merely another
  // spelling of it).
  bool WritesElsewhere() const { return !OutFolder.empty() && !SameFolder(OutFolder, MapFolder); }
  // The folder the targets are written to: OutFolder, or the map folder.
  std::string TargetFolder() const { return WritesElsewhere() ? OutFolder : MapFolder; }
};
