// The decision of a console of its own, the same on every system.

#include "platform/os/own_console.h"

bool IsOwnConsole(int consoleProcesses, bool inputIsConsole, bool outputIsConsole) {
  // Started from cmd or PowerShell, the shell shares the console (2 or more); a script or a
  // pipe leaves standard input or output off it.
  return consoleProcesses == 1 && inputIsConsole && outputIsConsole;
}
