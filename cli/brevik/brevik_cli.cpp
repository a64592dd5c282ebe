#include "cli/brevik/brevik_cli.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <memory>
#include <new>

#include "cli/brevik/map_type_progress.h"
#include "cli/common/help_platform.h"
#include "cli/common/run_report.h"
#include "cli/common/status_lines.h"
#include "halfmap/force_break.h"
#include "halfmap/half_map_names.h"
#include "halfmap/make_half_map.h"
#include "halfmap/repair_controller.h"
#include "halfmap/repair_texts.h"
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
  return std::string(RepairTexts().NoMapStatus) +
         ": none of MAP29361206-1.BMP, MAP29361206-NS1.BMP, MAP29361206-X1.BMP is in \"" + folder +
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
  app.add_flag("-q,--quiet", line.options.quiet, "print errors only");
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
  bool anyFound = false;
  for (int row = 0; row < kMapRowCount; ++row) anyFound = anyFound || SourceExists(folder, row);
  if (!anyFound) {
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
      PrintFailure(console, SOutOfMemoryText, "");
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

int RunBrevikCliProgram(const std::vector<std::string>& args, TConsole& console) {
  const TBrevikCommandLine line = ParseBrevikCommandLine(args, HelpWidth(console));
  if (line.outcome.kind != TCommandLineOutcome::TKind::Run)
    return PrintOutcome(line.outcome, "brevik-cli", console.out, console.err);
  if (line.language) SetUiLanguage(*line.language);
  const std::string folder = line.options.folder.empty() ? ProgramFolder() : line.options.folder;
  if (!DirectoryExists(folder)) {
    const TCommandLineOutcome usage{TCommandLineOutcome::TKind::UsageError, "--folder: not a folder: " + folder,
                                    kExitUsage, "brevik-cli --help"};
    return PrintOutcome(usage, "brevik-cli", console.out, console.err);
  }
  const TStopSignals stopSignals;
  const int status = RunBrevikCli(folder, line.options, console, CheckStopSignals);
  return TStopSignals::Requested() ? TStopSignals::ExitStatus() : status;
}
