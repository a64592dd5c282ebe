// Builds without libpng: previews are written as BMP only.

#include "cli/tolvane/png_file.h"
#include "platform/os/exceptions.h"

void SavePng(TBigBitmap&, TStream&) {
  throw EConvertError("SavePng: this tolvane-cli was built without libpng; write the preview as .bmp");
}
