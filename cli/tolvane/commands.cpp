#include "cli/tolvane/commands.h"

const std::vector<TCliCommand>& CliCommands() {
  static const std::vector<TCliCommand> commands = {
      {"convert", "IN OUT", "load any BMP the reader accepts and save it uncompressed and bottom-up", RunConvert},
      {"info", "FILE", "show width, height, pixel format, bands and colour count of a BMP", RunInfo},
      {"grid",
       "--folder DIR [--base normal|nostatics|xray] [--target normal|nostatics|xray] [--maps all|ft1,ft2,...,tk4] "
       "[--dy N --dx N]",
       "lighten the grid into the base maps of DIR and write them as the target type (defaults: normal to xray, "
       "all available maps, offsets 0; offsets are clamped to -3..+4)",
       RunGrid},
      {"sample-maps", "DIR [--types normal,nostatics,xray]",
       "write a synthetic folder of base maps with the real names and sizes of every group and scale", RunSampleMaps},
      {"preview", "IN OUT --width N", "draw a BMP, sampled, into a 24-bit BMP N pixels wide (height in proportion)", RunPreview},
  };
  return commands;
}
