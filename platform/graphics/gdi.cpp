#include "platform/graphics/gdi.h"

#include <algorithm>
#include <limits>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/blit.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/shared_color_reducer.h"
#include "platform/graphics/stretch_dibits.h"
#include "platform/os/exceptions.h"

namespace {

// A logical coordinate moved to the device, or ERangeError when it leaves 32 bits.
std::int32_t ToDevice(std::int64_t logical, std::int32_t origin) {
  const std::int64_t device = logical - origin;
  if (device < std::numeric_limits<std::int32_t>::min() || device > std::numeric_limits<std::int32_t>::max())
    throw ERangeError("StretchDIBits: Destination rectangle out of range");
  return static_cast<std::int32_t>(device);
}

}  // namespace

TRect GetClipBox(const TCanvas& canvas) { return canvas.ClipBox(); }

bool IntersectRect(TRect& result, const TRect& a, const TRect& b) {
  const TRect overlap{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                      std::min(a.Bottom, b.Bottom)};
  if (overlap.Left >= overlap.Right || overlap.Top >= overlap.Bottom) {
    result = TRect{};
    return false;
  }
  result = overlap;
  return true;
}

const TPalette* SelectPalette(TCanvas& canvas, const TPalette* palette, bool /*forceBackground*/) {
  const TPalette* previous = canvas.SelectedPalette();
  canvas.SetSelectedPalette(palette);
  return previous;
}

std::uint32_t RealizePalette(TCanvas& /*canvas*/) { return 0; }

int GetDeviceCaps(const TCanvas& /*canvas*/, int index) {
  switch (index) {
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
  }
}

int SetStretchBltMode(TCanvas& canvas, int mode) {
  const int previous = canvas.StretchBltMode();
  canvas.SetStretchBltMode(mode);
  return previous;
}

int GetDIBColorTable(const TCanvas& canvas, int start, int count, TRGBQuad* colors) {
  const TBitmap& bitmap = canvas.Target();
  const int available = bitmap.ColorCount();
  if (start < 0 || count <= 0 || start >= available) return 0;
  const int n = std::min(count, available - start);
  std::copy_n(bitmap.ColorTable() + start, n, colors);
  return n;
}

int StretchDIBits(TCanvas& canvas, std::int32_t xDest, std::int32_t yDest, std::int32_t destWidth,
                  std::int32_t destHeight, std::int32_t xSrc, std::int32_t ySrc, std::int32_t srcWidth,
                  std::int32_t srcHeight, std::span<const std::uint8_t> bits, std::span<const std::uint8_t> bitmapInfo,
                  std::uint32_t usage, TCopyMode rop) {
  if (usage != DIB_RGB_COLORS) throw EInvalidGraphic("StretchDIBits: Only DIB_RGB_COLORS is supported");
  TBitmap& target = canvas.Target();
  const TPoint origin = canvas.WindowOrg();
  const std::int32_t x = ToDevice(xDest, origin.X);
  const std::int32_t y = ToDevice(yDest, origin.Y);
  ToDevice(std::int64_t{xDest} + destWidth, origin.X);
  ToDevice(std::int64_t{yDest} + destHeight, origin.Y);
  if (target.GetEmpty()) return srcHeight;
  const TPixelSurface dest = target.Surface();
  StretchDIBits(dest, SurfaceBounds(dest), x, y, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, bits,
                bitmapInfo, rop, &SharedColorReducer());
  return srcHeight;
}
