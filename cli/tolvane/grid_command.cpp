// tolvane-cli grid: the batch run of the grid overlay tool without a window, or with --dry-run
// what it would do. After Ctrl-C, SIGTERM or SIGHUP the current map stops after its row or
// stage with nothing of it written, and the exit status is 128 + the signal's number.

#include <filesystem>

#include "cli/common/command_line.h"
#include "cli/common/run_report.h"
#include "cli/common/status_lines.h"
#include "cli/tolvane/commands.h"
#include "gridtool/grid_run_plan.h"
#include "gridtool/grid_tool.h"
#include "gridtool/silent_grid_view.h"
#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/os/stop_signals.h"
#include "platform/os/utf8_path.h"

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
    throw Exception("no " + MapTypeWords(options.base) + " base maps in \"" + options.folder + "\" (" +
                    "MAP29361206-" + MapTypeFilePart(options.base) + "1.BMP and the others of --maps are looked for)");
}

// The status texts of the jobs: the map label heads each, the stage follows " : ".
std::string ItemOf(const std::string& text) { return text.substr(0, text.find(" : ")); }
std::string StageOf(const std::string& text) { return text.substr(0, text.find('[')); }

// What the run did, for the report at its end, and the file it is working on, for its errors.
class TGridReport : public TGridRunListener {
 public:
  explicit TGridReport(TConsole& console) : report(console) {}

  void MapStarted(TFacet, TMapScale, const std::string& baseMap) override {
    file = baseMap;
    started = true;
  }
  void BaseMapRepaired(const std::string& baseMap, const std::string& badData) override {
    report.Add("repaired", baseMap + " (its old bytes kept as " + badData + ")");
  }
  void BaseMapRepairedInMemory(const std::string& baseMap) override {
    report.Add("repaired", baseMap + " in memory only (the file is left as it is)");
  }
  void TargetStarted(const std::string& target) override { file = target; }
  void TargetBackedUp(const std::string& target, const std::string& backup) override {
    report.Add("backed up", target + " as " + backup);
  }
  void TargetWritten(const std::string& target) override { report.Add("written", target); }
  void MapFinished(TFacet, TMapScale) override {
    ++maps;
    file.clear();
  }

  TRunReport report;
  std::string file;
  int maps = 0;
  bool started = false;  // a run refused before its first map has nothing to report
};

// An error of the run with the file it met it on, when its message does not name it: a short
// read tells no more than "Stream read error".
Exception WithFile(const std::exception& error, const std::string& file) {
  std::string message = error.what();
  if (file.empty() || message.find(file) != std::string::npos) return Exception(message);
  if (message == SReadError) {
    std::error_code failed;
    const auto size = std::filesystem::file_size(Utf8Path(file), failed);
    if (!failed) message += ": the file ends after " + std::to_string(size) + " bytes";
  }
  return Exception("\"" + file + "\": " + message);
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

int PrintPlan(const TGridTool& tool, const TMapBoxes& boxes, TConsole& console, bool quiet) {
  int maps = 0;
  PlanGridRun(tool, boxes, [&](const TPlannedStep& step) {
    maps += step.action == TPlannedAction::Repair || step.action == TPlannedAction::RepairInMemory ||
            step.action == TPlannedAction::Read;
    if (!quiet) console.out << PlanLine(step) << '\n';
  });
  if (!quiet) console.out << "dry run: " << CountOf(maps, "map") << " would be made; nothing was changed\n" << std::flush;
  return kExitDone;
}

}  // namespace

int RunGrid(const TGridOptions& options, TConsole& console) {
  if (!DirectoryExists(options.folder)) throw EUsageError("--folder: not a folder: " + options.folder);
  if (!options.out.empty() && !DirectoryExists(options.out)) throw EUsageError("--out: not a folder: " + options.out);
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
  if (options.dryRun) return PrintPlan(tool, view.boxes, console, options.quiet);

  TGridReport report(console);
  tool.SetRunListener(&report);
  TStatusLines lines(console, options.quiet);
  const TStopSignals stopSignals;
  // A request to stop becomes the Cancel action: seen after each row, and between the stages
  // of a map, so that no further map is begun.
  const auto cancelOnRequest = [&] {
    if (TStopSignals::Requested()) tool.CancelActExecute();
  };
  view.onStatus = [&](const std::string& text) {
    if (!text.empty()) lines.Show(ItemOf(text), StageOf(text), text);
    cancelOnRequest();
  };
  view.onMessages = cancelOnRequest;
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
    throw WithFile(error, report.file);
  }
  printReport();
  return TStopSignals::Requested() ? TStopSignals::ExitStatus() : kExitDone;
}
