#include "gridtool/job/grid_run_plan.h"

namespace {

// The run's events as steps of the plan: a base map that no repair came before is read as it is.
class TPlanListener : public TGridRunListener {
 public:
  explicit TPlanListener(const std::function<void(const TPlannedStep&)>& step) : step_(step) {}

  void MapStarted(TFacet, TMapScale, const std::string& baseMap) override {
    baseMap_ = baseMap;
    told_ = false;
  }
  void BaseMapRepaired(const std::string& baseMap, const std::string& badData) override {
    Tell({TPlannedAction::Repair, baseMap, badData});
  }
  void BaseMapRepairedInMemory(const std::string& baseMap) override {
    Tell({TPlannedAction::RepairInMemory, baseMap, {}});
  }
  void TargetStarted(const std::string&) override {
    if (!told_) Tell({TPlannedAction::Read, baseMap_, {}});
  }
  void TargetBackedUp(const std::string& target, const std::string& backup) override {
    step_({TPlannedAction::BackUp, target, backup});
  }
  void TargetBackupKept(const std::string&, const std::string& backup) override {
    step_({TPlannedAction::KeepBackup, backup, {}});
  }
  void TargetWritten(const std::string& target) override { step_({TPlannedAction::Write, target, {}}); }
  void MapFinished(TFacet, TMapScale) override { ++maps; }

  int maps = 0;

 private:
  void Tell(const TPlannedStep& step) {
    told_ = true;
    step_(step);
  }

  const std::function<void(const TPlannedStep&)>& step_;
  std::string baseMap_;
  bool told_ = false;
};

}  // namespace

int PlanGridRun(TGridTool& tool, const std::function<void(const TPlannedStep&)>& step) {
  TPlanListener plan(step);
  struct TRestore {
    TGridTool& tool;
    TGridRunListener* listener;
    bool dryRun;
    ~TRestore() {
      tool.SetRunListener(listener);
      tool.DryRun = dryRun;
    }
  } restore{tool, tool.RunListener(), tool.DryRun};
  tool.SetRunListener(&plan);
  tool.DryRun = true;
  tool.MakeActExecute();
  return plan.maps;
}
