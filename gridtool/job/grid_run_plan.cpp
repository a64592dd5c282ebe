#include "gridtool/job/grid_run_plan.h"

void TGridRunPlan::MapStarted(TFacet, TMapScale, const std::string& baseMap) {
  baseMap_ = baseMap;
  told_ = false;
}

void TGridRunPlan::BaseMapRepaired(const std::string& baseMap, const std::string& badData) {
  Tell({TPlannedAction::Repair, baseMap, badData});
}

void TGridRunPlan::BaseMapRepairedInMemory(const std::string& baseMap) {
  Tell({TPlannedAction::RepairInMemory, baseMap, {}});
}

void TGridRunPlan::TargetStarted(const std::string&) {
  if (!told_) Tell({TPlannedAction::Read, baseMap_, {}});
}

void TGridRunPlan::TargetBackedUp(const std::string& target, const std::string& backup) {
  step_({TPlannedAction::BackUp, target, backup});
}

void TGridRunPlan::TargetBackupKept(const std::string&, const std::string& backup) {
  step_({TPlannedAction::KeepBackup, backup, {}});
}

void TGridRunPlan::TargetWritten(const std::string& target) { step_({TPlannedAction::Write, target, {}}); }

void TGridRunPlan::MapFinished(TFacet, TMapScale) { ++maps_; }

void TGridRunPlan::Tell(const TPlannedStep& step) {
  told_ = true;
  step_(step);
}
