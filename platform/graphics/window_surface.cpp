#include "platform/graphics/window_surface.h"

#include "platform/os/exceptions.h"

TWindowSurface::TWindowSurface(std::int32_t width, std::int32_t height) {
  bitmap_.SetPixelFormat(TPixelFormat::pf32bit);
  Resize(width, height);
}

void TWindowSurface::Resize(std::int32_t width, std::int32_t height) {
  bitmap_.SetSize(width, height);
  TCanvas& canvas = bitmap_.Canvas();
  const TPoint origin = canvas.SetWindowOrg(TPoint{});
  canvas.FillRect(Rect(0, 0, width, height));
  canvas.SetWindowOrg(origin);
}

TColor TWindowSurface::Pixel(std::int32_t x, std::int32_t y) const {
  if (x < 0 || x >= Width()) throw ERangeError("TWindowSurface.Pixel: Index is out of Range");
  const std::uint8_t* p = bitmap_.ScanLine(y) + 4 * static_cast<std::ptrdiff_t>(x);
  return TColor{p[2]} | TColor{p[1]} << 8 | TColor{p[0]} << 16;
}
