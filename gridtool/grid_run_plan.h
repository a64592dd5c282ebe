#pragma once
// A batch run told in advance: for every map it would make, in the order it would make them,
// what it would do to each file (repair, read, back up, write, leave a backup alone). Nothing
// is written; the base maps are only opened to check their row layout.

#include <cstdint>
#include <functional>
#include <string>

#include "gridtool/grid_tool.h"
#include "gridtool/map_boxes.h"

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

// Goes through the maps that the run of tool would make now (enabled and ticked in boxes, the
// tool's base and target types, map folder and target folder) and hands each step to step.
// A base map whose layout cannot be checked raises the error that the run would meet.
void PlanGridRun(const TGridTool& tool, const TMapBoxes& boxes, const std::function<void(const TPlannedStep&)>& step);
