// tolvane-cli info FILE: what the big bitmap makes of a BMP file.

#include "bigbitmap/big_bitmap.h"
#include "cli/tolvane/commands.h"

int RunInfo(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 1) throw EUsageError("info needs one file");
  TBigBitmap bitmap;
  bitmap.LoadFromFile(args[0]);
  const auto& bands = bitmap.Bands();
  out << "file: " << args[0] << "\n"
      << "width: " << bitmap.GetWidth() << "\n"
      << "height: " << bitmap.GetHeight() << "\n"
      << "pixel format: " << TBigBitmap::GetPixelBits(bitmap.GetPixelFormat()) << " bits\n"
      << "bands: " << bands.size() << " (";
  for (std::size_t i = 0; i < bands.size(); ++i) out << (i ? ", " : "") << bands[i]->GetHeight();
  out << " rows)\n"
      << "colours: " << bands[0]->ColorCount() << "\n";
  return 0;
}
