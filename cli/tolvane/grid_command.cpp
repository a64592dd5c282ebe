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
#include "gridtool/job/grid_run.h"
#include "gridtool/job/grid_run_plan.h"
#include "gridtool/job/grid_stage_texts.h"
#include "gridtool/maps/map_boxes.h"
#include "platform/os/exceptions.h"
#include "platform/os/failure_reason.h"
#include "platform/os/stop_signals.h"

namespace {

// The maps the run makes: those of --maps (each of which must be there), or every map found.
TMapSelection ChosenMaps(const TGridOptions& options) {
  TMapBoxArray boxes;
  CheckBaseMaps(options.folder, options.base, boxes);
  TMapSelection chosen{};
  for (TFacet facet = 0; facet < FacetCount; ++facet) {
    for (TMapScale scale = 0; scale < MapScaleCount; ++scale) {
      const bool wanted = options.allMaps || options.maps[facet][scale];
      if (wanted && !options.allMaps && !boxes.IsEnabled(facet, scale))
        throw Exception("base map not found: " + GetBaseMapFileName(options.folder, facet, options.base, scale));
      boxes.SetTicked(facet, scale, wanted);
      chosen[facet][scale] = wanted && boxes.IsEnabled(facet, scale);
    }
  }
  if (!CheckMakable(boxes))
    throw Exception(
        "no " + MapTypeWords(options.base) + " base maps in \"" + options.folder + "\" (" +
        MapFileName(FacetSizeCode(fcFeluccaTrammel), MapTypeFilePart(options.base), MapScaleFilePart(msFull)) +
        " and the others of --maps are looked for)");
  return chosen;
}

// The run as the command line follows it: the maps and types chosen before it starts, each
// stage a status line of the map label and the stage's words (none in a dry run), and a request
// to stop (Ctrl-C, SIGTERM, SIGHUP) taken as the Cancel action wherever the run tells of a stage
// or a row or handles its messages: seen after each row, and between the stages of a map, so
// that no further map is begun.
class TGridRunLines : public TPresetGridRunEvents {
 public:
  TGridRunLines(const TGridOptions& options, const TMapSelection& maps, TStatusLines* lines) : lines_(lines) {
    Maps = maps;
    BaseType = options.base;
    TargetType = options.target;
  }

  void JobStarted(TFacet facet, TMapScale scale) override {
    label_ = GetMapLabel(facet, scale);
    Show(label_, label_);
  }
  void StageStarted(TGridStage stage) override {
    const std::string text = label_ + GridStageText(stage);
    Show(text, text);
  }
  // On a pipe the drawing stage is one line, whatever its percentage.
  void RowDrawn(std::int32_t, std::int32_t percent) override {
    Show(label_ + GridStageText(TGridStage::Drawing), label_ + DrawingProgressText(percent));
  }
  void ProcessPendingMessages() override { SeeStopRequest(); }
  TGridStop StopRequested() override { return cancelled_ ? TGridStop::Cancel : TGridStop::None; }
  void RunEnded(TGridRunEnd end) override {
    const std::string text = RunEndText(end);
    if (lines_) lines_->Show(text, text, text);
    SeeStopRequest();
  }

 private:
  // A line of the job under way: the map label is the item it tells of.
  void Show(const std::string& stage, const std::string& text) {
    if (lines_) lines_->Show(label_, stage, text);
    SeeStopRequest();
  }
  void SeeStopRequest() {
    if (TStopSignals::Requested()) cancelled_ = true;
  }

  TStatusLines* lines_;
  std::string label_;
  bool cancelled_ = false;
};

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
int RunDryRun(TGridRequest request, TGridRunEvents& events, const TGridOptions& options, TConsole& console) {
  if (!options.quiet && OutFolderMissing(options))
    console.out << ReportLine("would make", options.out + " (a new folder)") << '\n';
  TGridRunPlan plan([&](const TPlannedStep& step) {
    if (!options.quiet) console.out << PlanLine(step) << '\n' << std::flush;
  });
  request.DryRun = true;
  TGridRun run(std::move(request), events, &plan);
  try {
    run.MakeMaps();
  } catch (const std::exception& error) {
    if (!options.quiet)
      console.out << "dry run: the run would stop here, with the error below; nothing was changed\n" << std::flush;
    if (dynamic_cast<const std::bad_alloc*>(&error)) throw;
    throw WithFile(error, run.FileInWork());
  }
  if (TStopSignals::Requested()) {
    if (!options.quiet) console.out << "dry run: stopped; nothing was changed\n" << std::flush;
    return TStopSignals::ExitStatus();
  }
  if (!options.quiet)
    console.out << "dry run: " << CountOf(plan.Maps(), "map") << " would be made; nothing was changed\n" << std::flush;
  return kExitDone;
}

}  // namespace

int RunGrid(const TGridOptions& options, TConsole& console) {
  CheckFolders(options);
  const TMapSelection maps = ChosenMaps(options);
  TGridRequest request;
  request.MapFolder = options.folder;
  request.OutFolder = options.out;
  request.DeltaY = options.deltaY;
  request.DeltaX = options.deltaX;

  const TStopSignals stopSignals;
  if (options.dryRun) {
    TGridRunLines events(options, maps, nullptr);
    return RunDryRun(std::move(request), events, options, console);
  }

  TGridReport report(console);
  if (OutFolderMissing(options)) {
    MakeFolder(options.out);
    report.report.Add("made", options.out + " (a new folder)");
  }
  TStatusLines lines(console, options.quiet);
  TGridRunLines events(options, maps, &lines);
  TGridRun run(std::move(request), events, &report);
  const auto printReport = [&] {
    lines.Finish();
    if (!options.quiet && report.started) report.report.Print(console.out, CountOf(report.maps, "map") + " made");
  };
  try {
    run.MakeMaps();
  } catch (const std::bad_alloc&) {
    printReport();
    throw;
  } catch (const std::exception& error) {
    printReport();
    throw WithFile(error, run.FileInWork());
  }
  printReport();
  return TStopSignals::Requested() ? TStopSignals::ExitStatus() : kExitDone;
}
