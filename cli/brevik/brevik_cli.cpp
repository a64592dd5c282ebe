#include "cli/brevik/brevik_cli.h"

#include <exception>
#include <memory>
#include <vector>

#include "cli/brevik/terminal_progress.h"
#include "halfmap/force_break.h"
#include "halfmap/half_map_names.h"
#include "halfmap/make_half_map.h"
#include "halfmap/repair_controller.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/stop_signals.h"
#include "platform/temp_names.h"

namespace {

// The window's row labels, used to name each map type's progress line.
constexpr const char* kRowLabels[kMapRowCount] = {"通常", "固定物無し", "Ｘ線"};

// A sink that ignores everything, for runs without a terminal.
class TSilentProgress : public TProgressSink {
 public:
  void SetRange(int, int) override {}
  void SetPosition(int) override {}
};

void MakeRow(const std::string& folder, int row, bool showProgress, std::ostream& out,
             const TBreakCheck& checkBreak) {
  const std::string letters = HalfMapLetters[static_cast<std::size_t>(row)];
  if (!showProgress) {
    TSilentProgress silent;
    MakeHalfMap(folder, letters, silent, checkBreak);
    return;
  }
  TTerminalProgress progress(out, kRowLabels[row]);
  try {
    MakeHalfMap(folder, letters, progress, checkBreak);
  } catch (...) {
    progress.Finish();
    throw;
  }
  progress.Finish();
}

}  // namespace

std::optional<std::string> ParseBrevikCliArguments(int argc, const char* const argv[], TBrevikCliOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--folder") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return "--folder needs a folder";
      options.folder = argv[++i];
    } else if (arg.rfind("--folder=", 0) == 0) {
      options.folder = arg.substr(9);
      if (options.folder.empty()) return "--folder needs a folder";
    } else {
      return "unknown argument: " + arg;
    }
  }
  return std::nullopt;
}

std::string BrevikCliUsage() {
  return "Usage: brevik-cli [--folder DIR]\n"
         "Rebuilds the half-scale Felucca & Trammel maps MAP29361206-{,NS,X}2.BMP from the\n"
         "full-scale maps MAP29361206-{,NS,X}1.BMP found in DIR (default: the program's own folder).\n"
         "\n"
         "  --folder DIR  the folder of the maps\n"
         "  --help        show this help and exit\n"
         "  --version     show the version and exit\n"
         "\n"
         "Exit status: 0 finished, 1 failed (the reason on stderr; another run in DIR among them),\n"
         "2 wrong arguments, 128 + the signal's number after Ctrl-C (130), SIGTERM (143) or SIGHUP (129).\n";
}

void CheckStopSignals() {
  if (TStopSignals::Requested()) throw EForceBreak(SBreakText);
}

int RunBrevikCli(const std::string& folder, bool showProgress, std::ostream& out, std::ostream& err,
                 const TBreakCheck& checkBreak) {
  std::unique_ptr<TFolderLock> lock;
  try {
    lock = std::make_unique<TFolderLock>(folder);
  } catch (const std::exception& e) {
    err << e.what() << '\n';
    return kExitFailed;
  }
  bool anyFound = false;
  std::vector<std::string> targets;
  for (const char* letters : HalfMapLetters) {
    anyFound = anyFound || FileExists(HalfMapSourceName(folder, letters));
    targets.push_back(HalfMapTargetName(folder, letters));
  }
  if (!anyFound) {
    err << SNoMapStatus << '\n';
    return kExitFailed;
  }
  RemoveLeftoverTempFiles(*lock, targets);
  try {
    for (int row = 0; row < kMapRowCount; ++row) {
      if (FileExists(HalfMapSourceName(folder, HalfMapLetters[static_cast<std::size_t>(row)])))
        MakeRow(folder, row, showProgress, out, checkBreak);
    }
  } catch (const EForceBreak& e) {
    err << e.Message() << '\n';
    return e.Message() == SBreakText ? kExitInterrupted : kExitFailed;
  } catch (const std::exception& e) {
    err << e.what() << '\n';
    return kExitFailed;
  }
  out << SDoneStatus << std::endl;  // said while the run still holds the folder
  return kExitDone;
}
