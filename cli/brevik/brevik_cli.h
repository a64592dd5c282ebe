#pragma once
// brevik-cli: the repair tool's run without a window, over a folder of maps.

#include <optional>
#include <ostream>
#include <string>

#include "halfmap/progress.h"

struct TBrevikCliOptions {
  std::string folder;  // empty: the program's own folder
  bool help = false;
  bool version = false;
};

// Exit codes.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitInterrupted = 130;

// Reads the arguments; returns a message for the user when they are wrong.
std::optional<std::string> ParseBrevikCliArguments(int argc, const char* const argv[], TBrevikCliOptions& options);
std::string BrevikCliUsage();

// Regenerates the half-scale map of every map type whose full-scale map is in folder, in the
// order normal, no statics, X-ray, like the window's run, holding the folder for the whole run.
// Writes "終了" to out when all are done; otherwise the failure text to err (another run in the
// folder among the failures). With showProgress, one progress line per map type goes to out.
// Returns the exit code: 0 done, 1 failure, 130 broken off (main then exits with 128 + the number
// of the stop signal that arrived).
int RunBrevikCli(const std::string& folder, bool showProgress, std::ostream& out, std::ostream& err,
                 const TBreakCheck& checkBreak);

// The break check of the command line: raises EForceBreak("中断しました") once a request to stop
// (Ctrl-C, SIGTERM, SIGHUP) has arrived while a TStopSignals is installed.
void CheckStopSignals();
