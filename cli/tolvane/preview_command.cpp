// tolvane-cli preview IN OUT --width N: a quick look at a huge map. IN (any BMP the reader
// accepts) is drawn in sampled mode into a 24-bit picture N pixels wide, its height in
// proportion (at least 1), which is saved as OUT; OUT is replaced only when complete.

#include <charconv>
#include <cstdint>

#include "bigbitmap/big_bitmap.h"
#include "cli/tolvane/commands.h"
#include "platform/atomic_file.h"

namespace {

// The largest picture a preview makes: far beyond any screen, and well within memory.
constexpr std::int64_t kMaxPreviewBytes = std::int64_t{1} << 30;

struct TPreviewArguments {
  std::string input;
  std::string output;
  std::int32_t width = 0;
};

std::int32_t ParseWidth(const std::string& value) {
  std::int32_t width = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, width);
  if (error != std::errc() || stop != end || width < 1)
    throw EUsageError("--width takes a whole number of pixels from 1 up, not '" + value + "'");
  return width;
}

TPreviewArguments ParseArguments(const std::vector<std::string>& args) {
  TPreviewArguments parsed;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--width") {
      if (i + 1 >= args.size()) throw EUsageError("--width needs a value");
      parsed.width = ParseWidth(args[++i]);
    } else if (args[i].rfind("--width=", 0) == 0) {
      parsed.width = ParseWidth(args[i].substr(8));
    } else if (args[i].rfind("--", 0) == 0) {
      throw EUsageError("unknown option '" + args[i] + "'");
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) throw EUsageError("preview needs an input and an output file");
  if (parsed.width == 0) throw EUsageError("preview needs --width N");
  parsed.input = files[0];
  parsed.output = files[1];
  return parsed;
}

// The preview's height: the image's height scaled like its width, at least 1 row.
std::int32_t PreviewHeight(const TBigBitmap& image, std::int32_t width) {
  const std::int64_t height =
      std::max<std::int64_t>(1, std::int64_t{image.GetHeight()} * width / image.GetWidth());
  const std::int64_t rowBytes = (std::int64_t{width} * 24 + 31) / 32 * 4;
  if (height > INT32_MAX || rowBytes * height > kMaxPreviewBytes)
    throw EBigBitmapError("preview: a picture " + std::to_string(width) + " pixels wide would be larger than 1 GiB");
  return static_cast<std::int32_t>(height);
}

}  // namespace

int RunPreview(const std::vector<std::string>& args, std::ostream& out) {
  const TPreviewArguments arguments = ParseArguments(args);
  TBigBitmap image;
  image.LoadFromFile(arguments.input);
  image.SetDrawMode(bbdmSampled);

  const std::int32_t height = PreviewHeight(image, arguments.width);
  TBigBitmap preview;
  preview.SetPixelFormat(bbpf24bit);
  preview.SetWidth(arguments.width);
  preview.SetHeight(height);
  preview.Canvas().StretchDraw(Rect(0, 0, arguments.width, height), image);
  SaveFileAtomically(arguments.output, [&](TStream& stream) { preview.SaveToStream(stream); });
  out << "preview of " << arguments.input << " (" << image.GetWidth() << " x " << image.GetHeight() << ") written to "
      << arguments.output << " (" << arguments.width << " x " << height << ", 24 bits)\n";
  return 0;
}
