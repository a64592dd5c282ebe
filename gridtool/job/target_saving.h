#pragma once
// The rules by which a grid job writes its targets and keeps their backups. A target's first
// version is kept once under its backup name (".OLD"), as a second name of the old file, and
// never overwritten after; each new target is written whole beside its map and replaces it only
// when complete, so that a failed write keeps the old target under its own name and makes no
// backup. A dry run is told what these rules would do now, and nothing is written.

#include <string>

#include "gridtool/job/grid_run_listener.h"

class TBigBitmap;
struct TTargetNames;

// Gives the file its backup name as well (a hard link, or a flushed copy wherever the system
// refuses the link) unless a file of that name exists, so that the target's own name stays
// filled until the new target replaces it. True when the backup was made. A folder standing
// under the path is left alone. Raises EInOutError naming the file, its backup name and the
// system's reason when neither a link nor a copy can be made: the caller then does not replace
// the target.
bool MakeOldBackup(const std::string& path);
// True when MakeOldBackup would make a backup now: a file stands under the path and nothing
// under its backup name.
bool NeedsOldBackup(const std::string& path);

// Writes bitmap to the targets (the second one, when there is one, a copy of the first made by
// the system). Both are complete, and their flushes under way, before the first replaces its
// map; each target's backup is made only once its new map is complete beside it. A target that
// already holds exactly the new map (written by a run killed before it ended) is not backed up:
// its backup would keep the new map, not the one before it. The listener hears of each target
// in turn, and fileInWork names it from then on (what an error is about). When the second
// target fails once the first holds the new map, the error says so.
void SaveTargets(const TBigBitmap& bitmap, const TTargetNames& targets, TGridRunListener& listener,
                 std::string& fileInWork);

// What SaveTargets would do to each target now, told to the listener as SaveTargets tells it;
// nothing is written. The targets are compared with the new map as SaveTargets compares them.
void PlanTargets(const TBigBitmap& bitmap, const TTargetNames& targets, TGridRunListener& listener,
                 std::string& fileInWork);
