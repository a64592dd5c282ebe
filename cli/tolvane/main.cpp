// tolvane-cli: the grid overlay tool's jobs without a window, and tools for BMP map files.

#include "cli/common/console.h"
#include "cli/tolvane/commands.h"
#include "platform/os/program_arguments.h"

int main(int argc, char** argv) {
  TConsole console = StandardConsole();
  return RunTolvaneCli(ProgramArguments(argc, argv), console);
}
