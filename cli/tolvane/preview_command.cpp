// tolvane-cli preview IN OUT --width N: a quick look at a huge map. IN (any BMP the reader
// accepts) is drawn in sampled mode into a 24-bit picture N pixels wide, its height in
// proportion (at least 1), which is saved as OUT: a PNG picture when its name ends in .png, else
// a BMP file, to standard output for "-". OUT is replaced only when complete. A map whose rows
// lack their 4-byte alignment is read as the grid job reads it, repaired in memory.

#include <cstdint>

#include "bigbitmap/big_bitmap.h"
#include "cli/common/output_file.h"
#include "cli/tolvane/commands.h"
#include "cli/tolvane/png_file.h"
#include "gridtool/maps/map_file_reading.h"

namespace {

// The largest picture a preview makes: far beyond any screen, and well within memory.
constexpr std::int64_t kMaxPreviewBytes = std::int64_t{1} << 30;

// The preview's height: the image's height scaled like its width, at least 1 row. A picture too
// large is refused naming the input, whose shape sets the height.
std::int32_t PreviewHeight(const TBigBitmap& image, const std::string& input, std::int32_t width) {
  const std::int64_t height = std::max<std::int64_t>(1, std::int64_t{image.GetHeight()} * width / image.GetWidth());
  const std::int64_t rowBytes = (std::int64_t{width} * 24 + 31) / 32 * 4;
  if (height > INT32_MAX || rowBytes * height > kMaxPreviewBytes)
    throw EBigBitmapError("a picture " + std::to_string(width) + " pixels wide would be larger than 1 GiB (\"" + input +
                          "\" is " + std::to_string(image.GetWidth()) + " x " + std::to_string(image.GetHeight()) +
                          ")");
  return static_cast<std::int32_t>(height);
}

}  // namespace

int RunPreview(const TPreviewOptions& options, TConsole& console) {
  TBigBitmap image;
  const bool repaired = LoadMapFile(options.input, image);
  image.SetDrawMode(bbdmSampled);

  const std::int32_t height = PreviewHeight(image, options.input, options.width);
  TBigBitmap preview;
  preview.SetPixelFormat(bbpf24bit);
  preview.SetWidth(options.width);
  preview.SetHeight(height);
  preview.Canvas().StretchDraw(Rect(0, 0, options.width, height), image);
  const bool png = LowerCaseExtension(options.output) == ".png";
  WriteOutput(console, options.output, [&](TStream& stream) {
    if (png)
      SavePng(preview, stream);
    else
      preview.SaveToStream(stream);
  });
  std::ostream& report = options.output == kStandardOutputName ? console.err : console.out;
  if (!options.quiet)
    report << "preview of " << options.input << (repaired ? " (its rows repaired in memory)" : "") << " ("
           << image.GetWidth() << " x " << image.GetHeight() << ") written to " << options.output << " ("
           << options.width << " x " << height << (png ? ", PNG)\n" : ", 24 bits)\n") << std::flush;
  return kExitDone;
}
