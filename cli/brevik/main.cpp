// brevik-cli: rebuilds the half-scale maps of a folder without a window.

#include "cli/brevik/brevik_cli.h"

int main(int argc, char* argv[]) {
  TConsole console = StandardConsole();
  return RunBrevikCliProgram(std::vector<std::string>(argv + 1, argv + argc), console);
}
