#pragma once
// A batch run told in advance: for every map it would make, in the order it would make them,
// what it would do to each file (repair, read, back up, write, leave a backup alone). The plan
// is the run itself done as a dry run (TGridTool::DryRun): every map is checked, repaired in
// memory, loaded, gridded and reduced, and each target compared with its new map, so the plan
// tells what the run would do now, and meets the errors of reading that it would meet.
// Nothing is written.

#include <cstdint>
#include <functional>
#include <string>

#include "gridtool/window_logic/grid_tool.h"

enum class TPlannedAction : std::uint8_t {
  Repair,          // file's rows padded on disk; its bytes kept under other (the bad-data name)
  RepairInMemory,  // file's rows padded in memory only (targets go to another folder)
  Read,            // file read and left as it is
  BackUp,          // file kept under other (its backup name) before it is replaced
  KeepBackup,      // file, an earlier backup, left as it is; the target is replaced without a new one
  Write,           // file written (created or replaced)
};

struct TPlannedStep {
  TPlannedAction action;
  std::string file;
  std::string other;  // the second name of Repair and BackUp; empty otherwise
};

// Runs tool's batch run as a dry run (the maps enabled and ticked in its view, its base and
// target types, offset, map folder and target folder) and hands each step to step as the run
// comes to it. Returns the number of maps the run would make; a stop request (the tool's
// Cancel) ends it early as it ends a run. Raises the error the run would meet, after the steps
// before it.
int PlanGridRun(TGridTool& tool, const std::function<void(const TPlannedStep&)>& step);
