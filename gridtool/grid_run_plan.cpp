#include "gridtool/grid_run_plan.h"

#include "gridtool/map_layout.h"
#include "platform/os/file_system.h"

namespace {

void PlanTarget(const std::string& target, const std::function<void(const TPlannedStep&)>& step) {
  const std::string backup = BackupFileName(target);
  if (NeedsOldBackup(target))
    step({TPlannedAction::BackUp, target, backup});
  else if (NameTaken(backup))
    step({TPlannedAction::KeepBackup, backup, {}});
  step({TPlannedAction::Write, target, {}});
}

}  // namespace

void PlanGridRun(const TGridTool& tool, const TMapBoxes& boxes, const std::function<void(const TPlannedStep&)>& step) {
  for (TFacet facet = 0; facet < FacetCount; ++facet) {
    for (TMapScale scale = 0; scale < MapScaleCount; ++scale) {
      if (!boxes.IsEnabled(facet, scale) || !boxes.IsTicked(facet, scale)) continue;
      const std::string base = GetBaseMapFileName(tool.MapFolder, facet, tool.GetBaseMapType(), scale);
      if (!IsIllegalFormat(base))
        step({TPlannedAction::Read, base, {}});
      else if (tool.WritesElsewhere())
        step({TPlannedAction::RepairInMemory, base, {}});
      else
        step({TPlannedAction::Repair, base, BadDataFileName(base)});
      const TTargetNames targets = GetTrgMapFileNames(tool.TargetFolder(), facet, tool.GetTrgMapType(), scale);
      PlanTarget(targets.First, step);
      if (!targets.Second.empty()) PlanTarget(targets.Second, step);
    }
  }
}
