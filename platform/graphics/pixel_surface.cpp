#include "platform/graphics/pixel_surface.h"

#include <limits>
#include <string>

#include "platform/os/exceptions.h"

namespace {

bool IsKnownDepth(std::int32_t bitsPerPixel) {
  return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

[[noreturn]] void Refuse(const char* who, const char* problem) {
  throw EInvalidGraphic(std::string(who) + ": " + problem);
}

}  // namespace

std::int64_t PixelRowBytes(std::int64_t width, std::int32_t bitsPerPixel, std::int32_t alignment) {
  if (width < 0 || bitsPerPixel <= 0 || alignment <= 0) return -1;
  // width < 2^31 and bitsPerPixel <= 32 keep the product far inside 64 bits.
  if (width > std::numeric_limits<std::int32_t>::max() || bitsPerPixel > 32) return -1;
  const std::int64_t bytes = (width * bitsPerPixel + 7) / 8;
  const std::int64_t padded = (bytes + alignment - 1) / alignment * alignment;
  return padded > std::numeric_limits<std::int32_t>::max() ? -1 : padded;
}

TPixelSurface MakePixelSurface(std::uint8_t* bits, std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                               bool bottomUp, const TRGBQuad* colorTable, std::int32_t colorCount) {
  TPixelSurface surface;
  surface.Bits = bits;
  surface.Width = width;
  surface.Height = height;
  surface.BitsPerPixel = bitsPerPixel;
  surface.Stride = static_cast<std::ptrdiff_t>(PixelRowBytes(width, bitsPerPixel, 4));
  surface.BottomUp = bottomUp;
  surface.ColorTable = colorTable;
  surface.ColorCount = colorCount;
  return surface;
}

void CheckPixelSurface(const TPixelSurface& surface, const char* who) {
  if (!IsKnownDepth(surface.BitsPerPixel)) Refuse(who, "Unsupported bits per pixel");
  if (surface.Width < 0 || surface.Height < 0) Refuse(who, "Negative bitmap size");
  const std::int64_t rowBytes = PixelRowBytes(surface.Width, surface.BitsPerPixel, 1);
  if (rowBytes < 0 || surface.Stride < rowBytes) Refuse(who, "Row stride shorter than a row");
  if (surface.Width > 0 && surface.Height > 0 && surface.Bits == nullptr) Refuse(who, "No pixel bits");
  if (surface.ColorCount < 0 || surface.ColorCount > 256) Refuse(who, "Invalid colour count");
  if (surface.ColorCount > 0 && surface.ColorTable == nullptr) Refuse(who, "No colour table");
}
