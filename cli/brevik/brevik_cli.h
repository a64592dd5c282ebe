#pragma once
// brevik-cli: the repair tool's run without a window, over a folder of maps.

#include <optional>
#include <string>
#include <vector>

#include "cli/common/command_line.h"
#include "cli/common/console.h"
#include "halfmap/progress.h"

struct TBrevikCliOptions {
  std::string folder;  // empty: the program's own folder
  bool dryRun = false;
  bool quiet = false;
  bool operator==(const TBrevikCliOptions&) const = default;
};

struct TBrevikCommandLine {
  TCommandLineOutcome outcome;
  TBrevikCliOptions options;            // when the outcome is Run
  std::optional<TUiLanguage> language;  // --lang, when the outcome is Run; nothing for the system's
};

// args without the program's name; help is filled to helpWidth columns.
TBrevikCommandLine ParseBrevikCommandLine(const std::vector<std::string>& args, int helpWidth = kDefaultHelpWidth);

// The whole program: reads the command line (--lang sets the language of what it prints), runs
// in the folder with the stop signals taken,
// returns the exit status: 0 done, 1 a failure, 2 a wrong command line, 128 + the signal's
// number after Ctrl-C, SIGTERM or SIGHUP.
int RunBrevikCliProgram(const std::vector<std::string>& args, TConsole& console);

// Regenerates the half-scale map of every map type whose full-scale map is in folder, in the
// order normal, no statics, X-ray, like the window's run, holding the folder for the whole run;
// or with dryRun lists what it would read and write. Prints the progress, "終了" and what was
// written (unless quiet), and each failure as "brevik-cli: TEXT: FILE and reason" on the
// console's error stream. Returns 0 done, 1 a failure, 130 broken off.
int RunBrevikCli(const std::string& folder, const TBrevikCliOptions& options, TConsole& console,
                 const TBreakCheck& checkBreak);

// The break check of the command line: raises EForceBreak("中断しました") once a request to stop
// (Ctrl-C, SIGTERM, SIGHUP) has arrived while a TStopSignals is installed.
void CheckStopSignals();

inline constexpr int kExitInterrupted = 130;
