// tolvane-cli grid: the batch run of the grid overlay tool without a window, or with --dry-run
// the same run done in memory, telling what it would do. After Ctrl-C, SIGTERM or SIGHUP the
// current map stops after its row or stage with nothing of it written, and the exit status is
// 128 + the signal's number.

#include <new>

#include "cli/common/command_line.h"
#include "cli/common/folders.h"
#include "cli/common/run_report.h"
#include "cli/common/status_lines.h"
#include "cli/tolvane/commands.h"
#include "gridtool/job/grid_run_plan.h"
#include "gridtool/window_logic/grid_tool.h"
#include "gridtool/window_logic/silent_grid_view.h"
#include "platform/os/exceptions.h"
#include "platform/os/failure_reason.h"
#include "platform/os/stop_signals.h"

namespace {

void TickRequestedMaps(const TGridOptions& options, TMapBoxArray& boxes) {
  for (TFacet facet = 0; facet < FacetCount; ++facet) {
    for (TMapScale scale = 0; scale < MapScaleCount; ++scale) {
      const bool wanted = options.allMaps || options.maps[facet][scale];
      if (wanted && !options.allMaps && !boxes.IsEnabled(facet, scale))
        throw Exception("base map not found: " + GetBaseMapFileName(options.folder, facet, options.base, scale));
      boxes.SetTicked(facet, scale, wanted);
    }
  }
  if (!CheckMakable(boxes))
    throw Exception(
        "no " + MapTypeWords(options.base) + " base maps in \"" + options.folder + "\" (" +
        MapFileName(FacetSizeCode(fcFeluccaTrammel), MapTypeFilePart(options.base), MapScaleFilePart(msFull)) +
        " and the others of --maps are looked for)");
}

// The status texts of the jobs: the map label heads each, the stage follows " : ".
std::string ItemOf(const std::string& text) { return text.substr(0, text.find(" : ")); }
std::string StageOf(const std::string& text) { return text.substr(0, text.find('[')); }

// What the run did, for the report at its end.
class TGridReport : public TGridRunListener {
 public:
  explicit TGridReport(TConsole& console) : report(console) {}

  void MapStarted(TFacet, TMapScale, const std::string&) override { started = true; }
  void BaseMapRepaired(const std::string& baseMap, const std::string& badData) override {
    report.Add("repaired", baseMap + " (its old bytes kept as " + badData + ")");
  }
  void BaseMapRepairedInMemory(const std::string& baseMap) override {
    report.Add("repaired", baseMap + " in memory only (the file is left as it is)");
  }
  void TargetStarted(const std::string&) override {}
  void TargetBackedUp(const std::string& target, const std::string& backup) override {
    report.Add("backed up", target + " as " + backup);
  }
  void TargetWritten(const std::string& target) override { report.Add("written", target); }
  void MapFinished(TFacet, TMapScale) override { ++maps; }

  TRunReport report;
  int maps = 0;
  bool started = false;  // a run refused before its first map has nothing to report
};

// An error of the run with the file it met it on, when its message does not name it, and the
// reason behind a bare message: a short read tells no more than "Stream read error".
Exception WithFile(const std::exception& error, const std::string& file) {
  const std::string message = error.what();
  if (file.empty() || MessageNamesFile(message, file)) return Exception(message);
  const std::string reason = FailureReason(message, file);
  return Exception("\"" + file + "\": " + message + (reason.empty() ? "" : ": " + reason));
}

std::string PlanLine(const TPlannedStep& step) {
  switch (step.action) {
    case TPlannedAction::Repair:
      return ReportLine("would repair", step.file + " (its old bytes kept as " + step.other + ")");
    case TPlannedAction::RepairInMemory:
      return ReportLine("would repair", step.file + " in memory only (the file is left as it is)");
    case TPlannedAction::Read: return ReportLine("would read", step.file + " (left as it is)");
    case TPlannedAction::BackUp: return ReportLine("would back up", step.file + " as " + step.other);
    case TPlannedAction::KeepBackup:
      return ReportLine("would leave", step.file + " (an earlier backup: the target is replaced without a new one)");
    case TPlannedAction::Write: return ReportLine("would write", step.file);
  }
  return {};
}

// The folder of --folder must be there; --out is made when it is missing.
void CheckFolders(const TGridOptions& options) {
  if (const std::string problem = FolderProblem(options.folder); !problem.empty())
    throw EUsageError("--folder: " + options.folder + ": " + problem);
  if (options.out.empty()) return;
  if (const std::string problem = FolderProblem(options.out); problem == "not a folder")
    throw EUsageError("--out: " + options.out + ": " + problem);
}

bool OutFolderMissing(const TGridOptions& options) {
  return !options.out.empty() && !FolderProblem(options.out).empty();
}

// The dry run: the run done in memory, each step printed as it comes to it. A stop request
// ends it as it ends a run; an error it meets is the run's error, after the steps before it.
int RunDryRun(TGridTool& tool, const TGridOptions& options, TConsole& console) {
  if (!options.quiet && OutFolderMissing(options))
    console.out << ReportLine("would make", options.out + " (a new folder)") << '\n';
  int maps = 0;
  try {
    maps = PlanGridRun(tool, [&](const TPlannedStep& step) {
      if (!options.quiet) console.out << PlanLine(step) << '\n' << std::flush;
    });
  } catch (const std::exception& error) {
    if (!options.quiet)
      console.out << "dry run: the run would stop here, with the error below; nothing was changed\n" << std::flush;
    if (dynamic_cast<const std::bad_alloc*>(&error)) throw;
    throw WithFile(error, tool.FileInWork());
  }
  if (TStopSignals::Requested()) {
    if (!options.quiet) console.out << "dry run: stopped; nothing was changed\n" << std::flush;
    return TStopSignals::ExitStatus();
  }
  if (!options.quiet)
    console.out << "dry run: " << CountOf(maps, "map") << " would be made; nothing was changed\n" << std::flush;
  return kExitDone;
}

}  // namespace

int RunGrid(const TGridOptions& options, TConsole& console) {
  CheckFolders(options);
  TSilentGridView view;
  view.baseIndex = options.base;
  view.targetIndex = options.target;
  TGridTool tool(view);
  tool.MapFolder = options.folder;
  tool.OutFolder = options.out;
  tool.DeltaY = options.deltaY;
  tool.DeltaX = options.deltaX;
  tool.RefreshMaps();
  TickRequestedMaps(options, view.boxes);

  const TStopSignals stopSignals;
  // A request to stop becomes the Cancel action: seen after each row, and between the stages
  // of a map, so that no further map is begun.
  const auto cancelOnRequest = [&] {
    if (TStopSignals::Requested()) tool.CancelActExecute();
  };
  view.onMessages = cancelOnRequest;
  if (options.dryRun) {
    view.onStatus = [&](const std::string&) { cancelOnRequest(); };
    return RunDryRun(tool, options, console);
  }

  TGridReport report(console);
  if (OutFolderMissing(options)) {
    MakeFolder(options.out);
    report.report.Add("made", options.out + " (a new folder)");
  }
  tool.SetRunListener(&report);
  TStatusLines lines(console, options.quiet);
  view.onStatus = [&](const std::string& text) {
    if (!text.empty()) lines.Show(ItemOf(text), StageOf(text), text);
    cancelOnRequest();
  };
  const auto printReport = [&] {
    lines.Finish();
    if (!options.quiet && report.started) report.report.Print(console.out, CountOf(report.maps, "map") + " made");
  };
  try {
    tool.MakeActExecute();
  } catch (const std::bad_alloc&) {
    printReport();
    throw;
  } catch (const std::exception& error) {
    printReport();
    throw WithFile(error, tool.FileInWork());
  }
  printReport();
  return TStopSignals::Requested() ? TStopSignals::ExitStatus() : kExitDone;
}
