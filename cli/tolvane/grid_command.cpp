// tolvane-cli grid: the batch run of the grid overlay tool without a window, or with --dry-run
// the same run done in memory, telling what it would do. After Ctrl-C, SIGTERM or SIGHUP the
// current map stops after its row with nothing of it written (one already in its colour
// reduction or saving is written first) and no further map is begun; the exit status is 128 +
// the signal's number. The report at the end says what the run did to the files, warns of a base
// map that has not its name's size, and after an error names the maps not tried.

#include <new>
#include <string>
#include <vector>

#include "cli/common/command_line.h"
#include "cli/common/folders.h"
#include "cli/common/run_report.h"
#include "cli/common/status_lines.h"
#include "cli/tolvane/commands.h"
#include "cli/tolvane/map_size_words.h"
#include "gridtool/job/grid_job.h"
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
  for (TFacet facet = 0; facet < kFacetCount; ++facet) {
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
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
  void ProcessMessages() override { SeeStopRequest(); }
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

// The warning for a base map that has not the size its name stands for (a map copied under
// another map's name): "<base map>: map size differs: the name stands for ..."; empty for one
// that has.
std::string SizeWarning(TFacet facet, TMapScale scale, const std::string& baseMap, TMapSize size) {
  const std::string difference = MapSizeDifference(facet, scale, size);
  return difference.empty() ? std::string() : baseMap + ": map size differs: " + difference;
}

// The map a run is at: the last one begun.
struct TMapInWork {
  bool started = false;  // a run refused before its first map has nothing to report
  TFacet facet = 0;
  TMapScale scale = 0;
};

// The base maps of the chosen maps that the run comes to after the one it is at, in its order:
// what an error there left untried.
std::vector<std::string> MapsNotTried(const TGridOptions& options, const TMapSelection& maps, const TMapInWork& at) {
  std::vector<std::string> files;
  if (!at.started) return files;
  for (TFacet facet = at.facet; facet < kFacetCount; ++facet)
    for (auto scale = static_cast<TMapScale>(facet == at.facet ? at.scale + 1 : 0); scale < kMapScaleCount; ++scale)
      if (maps[facet][scale]) files.push_back(GetBaseMapFileName(options.folder, facet, options.base, scale));
  return files;
}

// What the run did, for the report at its end.
class TGridReport : public TGridRunListener {
 public:
  explicit TGridReport(TConsole& console) : report(console) {}

  void MapStarted(TFacet facet, TMapScale scale, const std::string&) override { at = {true, facet, scale}; }
  void BaseMapLoaded(const std::string& baseMap, TMapSize size) override {
    if (const std::string warning = SizeWarning(at.facet, at.scale, baseMap, size); !warning.empty())
      report.Add("warning", warning);
  }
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
  TMapInWork at;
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
    case TPlannedAction::Write:
      return ReportLine("would write", step.file + (step.unchanged ? " (it already holds these very bytes)" : ""));
  }
  return {};
}

// The dry run's lines, printed as the run comes to them: each step of the plan, and the warning
// for a base map not of its name's size after the step that reads it.
class TDryRunLines : public TGridRunPlan {
 public:
  TDryRunLines(TConsole& console, bool quiet)
      : TGridRunPlan([this](const TPlannedStep& step) { Print(PlanLine(step)); }), console_(console), quiet_(quiet) {}

  void MapStarted(TFacet facet, TMapScale scale, const std::string& baseMap) override {
    TGridRunPlan::MapStarted(facet, scale, baseMap);
    at = {true, facet, scale};
  }
  void BaseMapLoaded(const std::string& baseMap, TMapSize size) override {
    TGridRunPlan::BaseMapLoaded(baseMap, size);
    if (const std::string warning = SizeWarning(at.facet, at.scale, baseMap, size); !warning.empty())
      Print(ReportLine("warning", warning));
  }
  void Print(const std::string& line) {
    if (!quiet_) console_.out << line << '\n' << std::flush;
  }

  TMapInWork at;

 private:
  TConsole& console_;
  const bool quiet_;
};

// Said once by a dry run where the offset loses its fraction at a smaller scale that it makes:
// "dry run: the offset --dy 3 --dx -1 counts full-scale dots and loses its fraction at 1/2
// (drawn as --dy 2 --dx -2) and 1/4 (drawn as --dy 0 --dx 4)"; empty where it loses none.
std::string OffsetFractionNote(const TGridOptions& options, const TMapSelection& maps) {
  const auto offset = [](std::int32_t dy, std::int32_t dx) {
    return "--dy " + std::to_string(dy) + " --dx " + std::to_string(dx);
  };
  std::string scales;
  for (const TMapScale scale : {msHalf, msQuarter}) {
    bool made = false;
    for (TFacet facet = 0; facet < kFacetCount; ++facet) made = made || maps[facet][scale];
    const std::int32_t dy = DrawnDelta(options.deltaY, scale), dx = DrawnDelta(options.deltaX, scale);
    if (!made || (dy == options.deltaY && dx == options.deltaX)) continue;
    scales += std::string(scales.empty() ? "" : " and ") + (scale == msHalf ? "1/2" : "1/4") + " (drawn as " +
              offset(dy, dx) + ")";
  }
  if (scales.empty()) return {};
  return "dry run: the offset " + offset(options.deltaY, options.deltaX) +
         " counts full-scale dots and loses its fraction at " + scales;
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
// ends it as it ends a run; an error it meets is the run's error, after the steps before it and
// the maps it would not try.
int RunDryRun(TGridRequest request, TGridRunEvents& events, const TGridOptions& options, const TMapSelection& maps,
              TConsole& console) {
  TDryRunLines plan(console, options.quiet);
  if (OutFolderMissing(options)) plan.Print(ReportLine("would make", options.out + " (a new folder)"));
  if (const std::string note = OffsetFractionNote(options, maps); !note.empty()) plan.Print(note);
  request.DryRun = true;
  TGridRun run(std::move(request), events, &plan);
  try {
    run.MakeMaps();
  } catch (const std::exception& error) {
    plan.Print("dry run: the run would stop here, with the error below; nothing was changed");
    for (const std::string& file : MapsNotTried(options, maps, plan.at)) plan.Print(ReportLine("would not try", file));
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
    return RunDryRun(std::move(request), events, options, maps, console);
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
    if (!options.quiet && report.at.started) report.report.Print(console.out, CountOf(report.maps, "map") + " made");
  };
  // An error ends the run at once: the report names the maps chosen after it, never tried.
  const auto printReportOfError = [&] {
    for (const std::string& file : MapsNotTried(options, maps, report.at)) report.report.Add("not tried", file);
    printReport();
  };
  try {
    run.MakeMaps();
  } catch (const std::bad_alloc&) {
    printReportOfError();
    throw;
  } catch (const std::exception& error) {
    printReportOfError();
    throw WithFile(error, run.FileInWork());
  }
  printReport();
  return TStopSignals::Requested() ? TStopSignals::ExitStatus() : kExitDone;
}
