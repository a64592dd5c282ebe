// brevik-cli: rebuilds the half-scale maps of a folder without a window.

#include "cli/brevik/brevik_cli.h"
#include "platform/os/program_arguments.h"
#include "platform/os/ui_language.h"

int main(int argc, char* argv[]) {
  // The system's language, unless the command line chooses one.
  SetUiLanguage(SystemUiLanguage());
  TConsole console = StandardConsole();
  return RunBrevikCliProgram(ProgramArguments(argc, argv), console);
}
