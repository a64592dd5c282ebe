// tolvane-cli convert IN OUT: reads IN through the big bitmap reader and writes OUT as an
// uncompressed bottom-up BMP, or to standard output for "-". OUT is replaced only when it has
// been written completely. A map whose rows lack their 4-byte alignment is read as the grid
// job reads it, repaired in memory; IN is left as it is.

#include "bigbitmap/big_bitmap.h"
#include "cli/common/output_file.h"
#include "cli/tolvane/commands.h"
#include "gridtool/maps/map_file_reading.h"

int RunConvert(const TConvertOptions& options, TConsole& console) {
  TBigBitmap bitmap;
  const bool repaired = LoadMapFile(options.input, bitmap);
  WriteOutput(console, options.output, [&](TStream& stream) { bitmap.SaveToStream(stream); });
  // With the bitmap on standard output, the report goes to standard error.
  std::ostream& report = options.output == kStandardOutputName ? console.err : console.out;
  if (!options.quiet)
    report << "converted " << options.input << (repaired ? " (its rows repaired in memory)" : "") << " to "
           << options.output << " (" << bitmap.GetWidth() << " x " << bitmap.GetHeight() << ", "
           << TBigBitmap::GetPixelBits(bitmap.GetPixelFormat()) << " bits)\n"
           << std::flush;
  return kExitDone;
}
