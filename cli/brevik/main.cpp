// brevik-cli: rebuilds the half-scale maps of a folder without a window.

#include "cli/brevik/brevik_cli.h"
#include "platform/os/program_arguments.h"

int main(int argc, char* argv[]) {
  TConsole console = StandardConsole();
  return RunBrevikCliProgram(ProgramArguments(argc, argv), console);
}
