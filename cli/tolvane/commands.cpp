#include "cli/tolvane/commands.h"

const std::vector<TCliCommand>& CliCommands() {
  static const std::vector<TCliCommand> commands = {
      {"convert", "IN OUT", "load any BMP the reader accepts and save it uncompressed and bottom-up", RunConvert},
      {"info", "FILE", "show width, height, pixel format, bands and colour count of a BMP", RunInfo},
  };
  return commands;
}
