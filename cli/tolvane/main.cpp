// tolvane-cli: the grid overlay tool's jobs without a window, and tools for BMP map files.

#include "cli/common/console.h"
#include "cli/tolvane/commands.h"
#include "platform/os/program_arguments.h"
#include "platform/os/ui_language.h"

int main(int argc, char** argv) {
  // The system's language, unless the command line chooses one.
  SetUiLanguage(SystemUiLanguage());
  TConsole console = StandardConsole();
  return RunTolvaneCli(ProgramArguments(argc, argv), console);
}
