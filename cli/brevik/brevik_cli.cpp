#include "cli/brevik/brevik_cli.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <memory>
#include <new>

#include "cli/brevik/map_type_progress.h"
#include "cli/common/folders.h"
#include "cli/common/help_platform.h"
#include "cli/common/own_console.h"
#include "cli/common/run_report.h"
#include "cli/common/status_lines.h"
#include "halfmap/force_break.h"
#include "halfmap/half_map_names.h"
#include "halfmap/make_half_map.h"
#include "halfmap/repair_controller.h"
#include "halfmap/repair_texts.h"
#include "mapfiles/default_map_folder.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/os/stop_signals.h"
#include "platform/streams/temp_names.h"
#include "version.h"

namespace {

std::string Letters(int row) { return HalfMapLetters[static_cast<std::size_t>(row)]; }

bool SourceExists(const std::string& folder, int row) { return FileExists(HalfMapSourceName(folder, Letters(row))); }

// The window's "x1 MAPが見つかりません", with where the maps were looked for.
std::string NoMapMessage(const std::string& folder) {
  std::string names;
  for (const char* letters : HalfMapLetters) names += (names.empty() ? "" : ", ") + HalfMapSourceName("", letters);
  return std::string(RepairTexts().NoMapStatus) + ": none of " + names + " is in \"" + folder +
         "\" (name the map folder with --folder DIR)";
}

void PrintFailure(TConsole& console, const std::string& message, const std::string& detail) {
  console.err << "brevik-cli: " << message << (detail.empty() ? "" : ": " + detail) << '\n' << std::flush;
}

class TWrittenMaps : public THalfMapListener {
 public:
  explicit TWrittenMaps(TConsole& console) : report(console) {}
  void HalfMapWritten(const std::string& target, bool replaced) override {
    report.Add("written", target + (replaced ? " (replacing the one there)" : ""));
    ++maps;
  }
  TRunReport report;
  int maps = 0;
};

bool AnyMapFound(const std::string& folder) {
  for (int row = 0; row < kMapRowCount; ++row)
    if (SourceExists(folder, row)) return true;
  return false;
}

// What a run in folder would do, asked before it in a window of its own.
std::vector<std::string> RunSteps(const std::string& folder) {
  std::vector<std::string> steps;
  for (int row = 0; row < kMapRowCount; ++row) {
    if (!SourceExists(folder, row)) continue;
    const std::string source = HalfMapSourceName(folder, Letters(row));
    const std::string target = HalfMapTargetName(folder, Letters(row));
    steps.push_back("make " + target.substr(NameStart(target)) + " from " + source.substr(NameStart(source)) +
                    (FileExists(target) ? ", replacing the one there (no backup is kept)" : ""));
  }
  return steps;
}

int PrintPlan(const std::string& folder, TConsole& console, bool quiet) {
  int maps = 0;
  for (int row = 0; row < kMapRowCount; ++row) {
    if (!SourceExists(folder, row)) continue;
    ++maps;
    const std::string target = HalfMapTargetName(folder, Letters(row));
    if (quiet) continue;
    console.out << ReportLine("would read", HalfMapSourceName(folder, Letters(row)) + " (left as it is)") << '\n'
                << ReportLine("would write", target + (FileExists(target) ? " (replacing the one there)" : "")) << '\n';
  }
  if (!quiet)
    console.out << "dry run: " << CountOf(maps, "map") << " would be made; nothing was changed\n" << std::flush;
  return kExitDone;
}

}  // namespace

TBrevikCommandLine ParseBrevikCommandLine(const std::vector<std::string>& args, int helpWidth) {
  CLI::App app("", "brevik-cli");
  SetUpCommand(app,
               {"brevik-cli [--folder DIR] [--dry-run] [-q] [--lang LANG]",
                "rebuild the half-scale Felucca & Trammel maps of UOAM from the full-scale ones",
                "Does what a run of the brevik window does: MAP29361206-2.BMP, -NS2.BMP and -X2.BMP are made\n"
                "from MAP29361206-1.BMP, -NS1.BMP and -X1.BMP, for each full-scale map found (keeping every\n"
                "second row and pixel). Each new map replaces the old one only when complete; no backup is\n"
                "kept. At the end each file written is listed with the time taken.",
                {},
                {"0    finished",
                 "1    a failure: its text, the file and the reason on standard error (another run "
                 "holds DIR, no full-scale map there)",
                 "2    a wrong command line", "130  broken off by " + HelpPlatform().stopRequests},
                {"brevik-cli --folder " + HelpPlatform().mapFolder,
                 "brevik-cli --folder " + HelpPlatform().mapFolder + " --dry-run",
                 "brevik-cli --folder " + HelpPlatform().mapFolder + " --lang en"}},
               std::string("brevik-cli ") + VARKEL_VERSION);
  TBrevikCommandLine line;
  app.add_option("--folder", line.options.folder, "the folder of the maps (default: the folder of the program)")
      ->type_name("DIR");
  app.add_flag("--dry-run", line.options.dryRun, "list what the run would read and write; change nothing");
  AddQuietOption(app, line.options.quiet);
  std::string language;
  AddLanguageOption(app, language);
  line.outcome = ReadCommandLine(app, args, helpWidth);
  if (line.outcome.kind == TCommandLineOutcome::TKind::Run) line.language = UiLanguageNamed(language);
  line.options.folder = CommandLineFolder(line.options.folder);
  return line;
}

void CheckStopSignals() {
  if (TStopSignals::Requested()) throw EForceBreak(RepairTexts().BreakText);
}

int RunBrevikCli(const std::string& folder, const TBrevikCliOptions& options, TConsole& console,
                 const TBreakCheck& checkBreak) {
  if (!AnyMapFound(folder)) {
    PrintFailure(console, NoMapMessage(folder), "");
    return kExitFailed;
  }
  if (options.dryRun) return PrintPlan(folder, console, options.quiet);

  std::unique_ptr<TFolderLock> lock;
  try {
    lock = std::make_unique<TFolderLock>(folder);
  } catch (const std::exception& e) {
    PrintFailure(console, e.what(), "");
    return kExitFailed;
  }
  std::vector<std::string> targets;
  for (int row = 0; row < kMapRowCount; ++row) targets.push_back(HalfMapTargetName(folder, Letters(row)));
  RemoveLeftoverTempFiles(*lock, targets);

  TWrittenMaps written(console);
  int status = kExitDone;
  {
    TStatusLines lines(console, options.quiet);
    try {
      for (int row = 0; row < kMapRowCount; ++row) {
        if (!SourceExists(folder, row)) continue;
        // The window's row label names each map type's progress line.
        TMapTypeProgress progress(lines, RepairTexts().RowLabels[static_cast<std::size_t>(row)].Caption,
                                  targets[static_cast<std::size_t>(row)]);
        MakeHalfMap(folder, Letters(row), progress, checkBreak, &written);
      }
      lines.Finish();
      if (!options.quiet) console.out << RepairTexts().DoneStatus << '\n';
    } catch (const EForceBreak& e) {
      lines.Finish();
      PrintFailure(console, e.Message(), e.Detail());
      status = e.Message() == RepairTexts().BreakText ? kExitInterrupted : kExitFailed;
    } catch (const std::bad_alloc&) {
      lines.Finish();
      PrintFailure(console, kOutOfMemoryText, "");
      status = kExitFailed;
    } catch (const std::exception& e) {
      lines.Finish();
      PrintFailure(console, e.what(), "");
      status = kExitFailed;
    }
  }
  // Said while the run still holds the folder.
  if (!options.quiet) written.report.Print(console.out, CountOf(written.maps, "map") + " made");
  return status;
}

namespace {

int RunInFolder(const std::string& folder, const TBrevikCliOptions& options, TConsole& console) {
  const TStopSignals stopSignals;
  const int status = RunBrevikCli(folder, options, console, CheckStopSignals);
  return TStopSignals::Requested() ? TStopSignals::ExitStatus() : status;
}

// Started in a window of its own (a double-click on the program in the map folder): with no
// map there it says so and shows its usage; else it asks before the run. The window then waits
// for a key.
int RunInOwnConsole(const std::string& folder, const TBrevikCliOptions& options, TConsole& console) {
  int status = kExitDone;
  if (!AnyMapFound(folder)) {
    status = RunBrevikCli(folder, options, console, CheckStopSignals);
    console.out << '\n' << ParseBrevikCommandLine({"--help"}, HelpWidth(console)).outcome.text << std::flush;
  } else if (options.dryRun || AskToGoOn(console, "brevik-cli", folder, RunSteps(folder))) {
    status = RunInFolder(folder, options, console);
  }
  WaitBeforeClosing(console);
  return status;
}

}  // namespace

int RunBrevikCliProgram(const std::vector<std::string>& args, TConsole& console) {
  const TBrevikCommandLine line = ParseBrevikCommandLine(args, HelpWidth(console));
  const auto printOutcome = [&](const TCommandLineOutcome& outcome) {
    if (!console.ownConsole) return PrintOutcome(outcome, "brevik-cli", console.out, console.err);
    return PrintOutcomeInOwnConsole(outcome, "brevik-cli", false,
                                    ParseBrevikCommandLine({"--help"}, HelpWidth(console)).outcome.text, console);
  };
  if (line.outcome.kind != TCommandLineOutcome::TKind::Run) return printOutcome(line.outcome);
  if (line.language) SetUiLanguage(*line.language);
  const std::string folder =
      line.options.folder.empty() ? FolderWithSeparator(DefaultMapFolder(ProgramFileName())) : line.options.folder;
  if (const std::string problem = FolderProblem(folder); !problem.empty())
    return printOutcome({TCommandLineOutcome::TKind::UsageError, "--folder: " + folder + ": " + problem, kExitUsage,
                         "brevik-cli --help"});
  if (console.ownConsole) return RunInOwnConsole(folder, line.options, console);
  return RunInFolder(folder, line.options, console);
}
