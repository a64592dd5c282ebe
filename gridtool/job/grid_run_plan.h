#pragma once
// A batch run told in advance: for every map it would make, in the order it would make them,
// what it would do to each file (repair, read, back up, write, leave a backup alone). The plan
// is the run itself done as a dry run (TGridRequest::DryRun) with a TGridRunPlan as its
// listener: every map is checked, repaired in memory, loaded, gridded and reduced, and each
// target compared with its new map, so the plan tells what the run would do now, and meets the
// errors of reading that it would meet, after the steps before them. Nothing is written.

#include <cstdint>
#include <functional>
#include <string>

#include "gridtool/job/grid_run_listener.h"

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

// The events of a dry run as the steps of the plan, each handed to step as the run comes to
// it: a base map that no repair came before is read as it is.
class TGridRunPlan : public TGridRunListener {
 public:
  explicit TGridRunPlan(std::function<void(const TPlannedStep&)> step) : step_(std::move(step)) {}

  // The maps the run would make (so far).
  int Maps() const { return maps_; }

  void MapStarted(TFacet facet, TMapScale scale, const std::string& baseMap) override;
  void BaseMapRepaired(const std::string& baseMap, const std::string& badData) override;
  void BaseMapRepairedInMemory(const std::string& baseMap) override;
  void TargetStarted(const std::string& target) override;
  void TargetBackedUp(const std::string& target, const std::string& backup) override;
  void TargetBackupKept(const std::string& target, const std::string& backup) override;
  void TargetWritten(const std::string& target) override;
  void MapFinished(TFacet facet, TMapScale scale) override;

 private:
  void Tell(const TPlannedStep& step);

  std::function<void(const TPlannedStep&)> step_;
  std::string baseMap_;
  bool told_ = false;
  int maps_ = 0;
};
