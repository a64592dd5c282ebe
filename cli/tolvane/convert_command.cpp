// tolvane-cli convert IN OUT: reads IN through the big bitmap reader and writes OUT as an
// uncompressed bottom-up BMP. OUT is replaced only when it has been written completely.

#include "bigbitmap/big_bitmap.h"
#include "cli/tolvane/commands.h"
#include "platform/atomic_file.h"

int RunConvert(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 2) throw EUsageError("convert needs an input and an output file");
  TBigBitmap bitmap;
  bitmap.LoadFromFile(args[0]);
  SaveFileAtomically(args[1], [&](TStream& stream) { bitmap.SaveToStream(stream); });
  out << "converted " << args[0] << " to " << args[1] << " (" << bitmap.GetWidth() << " x " << bitmap.GetHeight()
      << ", " << TBigBitmap::GetPixelBits(bitmap.GetPixelFormat()) << " bits)\n";
  return 0;
}
