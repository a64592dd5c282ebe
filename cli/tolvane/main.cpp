// tolvane-cli: the grid overlay tool's jobs without a window, and tools for BMP map files.

#include "cli/common/console.h"
#include "cli/tolvane/commands.h"

int main(int argc, char** argv) {
  TConsole console = StandardConsole();
  return RunTolvaneCli(std::vector<std::string>(argv + 1, argv + argc), console);
}
