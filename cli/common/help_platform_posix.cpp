#include "cli/common/help_platform.h"

const THelpPlatform& HelpPlatform() {
  static const THelpPlatform help{
      "~/uoam",
      "/tmp",
      "Ctrl-C (143 SIGTERM, 129 SIGHUP)",
      "128+N  stopped by signal N (130 Ctrl-C)",
      "tolvane-cli convert MAP0-X1.BMP - | display -",
      "$ ",
      " \\",
  };
  return help;
}
