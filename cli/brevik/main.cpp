// brevik-cli: rebuilds the half-scale maps of a folder without a window.

#include <unistd.h>

#include <iostream>

#include "cli/brevik/brevik_cli.h"
#include "halfmap/half_map_names.h"
#include "platform/file_system.h"
#include "platform/stop_signals.h"
#include "version.h"

int main(int argc, char* argv[]) {
  TBrevikCliOptions options;
  if (const auto problem = ParseBrevikCliArguments(argc, argv, options)) {
    std::cerr << "brevik-cli: " << *problem << '\n' << BrevikCliUsage();
    return kExitUsage;
  }
  if (options.help) {
    std::cout << BrevikCliUsage();
    return kExitDone;
  }
  if (options.version) {
    std::cout << "brevik-cli " << VARKEL_VERSION << '\n';
    return kExitDone;
  }
  const std::string folder = options.folder.empty() ? ProgramFolder() : options.folder;
  if (!DirectoryExists(folder)) {
    std::cerr << "brevik-cli: not a folder: " << folder << '\n';
    return kExitUsage;
  }
  const TStopSignals stopSignals;
  const int status = RunBrevikCli(folder, isatty(STDOUT_FILENO) != 0, std::cout, std::cerr, CheckStopSignals);
  return TStopSignals::Requested() ? TStopSignals::ExitStatus() : status;
}
