#include "cli/common/help_platform.h"

// Ctrl-C and Ctrl-Break stop a run as an interrupt; the console's close, a logoff and a shutdown
// as a hang-up (platform/os/stop_signals.h). The examples are written for the Command Prompt.
const THelpPlatform& HelpPlatform() {
  static const THelpPlatform help{
      "C:\\UOAM",
      "C:\\Temp",
      "Ctrl-C or Ctrl-Break (129: the console closed, a logoff or a shutdown)",
      "130  stopped by Ctrl-C or Ctrl-Break (129: the console closed, a logoff or a shutdown)",
      "",
      "> ",
      " ^",
  };
  return help;
}
