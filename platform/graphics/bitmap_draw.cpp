// Drawing a bitmap onto a canvas: one stretch blit of the whole bitmap into the
// rectangle, in the canvas's logical coordinates, clipped to the canvas's bitmap.

#include <climits>
#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/blit.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/shared_color_reducer.h"
#include "platform/os/exceptions.h"

namespace {

// A logical coordinate moved by the window origin; it must still be a device coordinate.
std::int32_t ToDevice(std::int32_t logical, std::int32_t origin) {
  const std::int64_t device = std::int64_t{logical} - origin;
  if (device < INT32_MIN || device > INT32_MAX) throw ERangeError("TBitmap.Draw: rectangle out of range");
  return static_cast<std::int32_t>(device);
}

}  // namespace

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  if (GetEmpty()) return;
  TBitmap& target = canvas.Target();
  if (target.GetEmpty()) return;
  const TPoint origin = canvas.WindowOrg();
  const TRect device{ToDevice(rect.Left, origin.X), ToDevice(rect.Top, origin.Y), ToDevice(rect.Right, origin.X),
                     ToDevice(rect.Bottom, origin.Y)};
  const TPixelSurface dest = target.Surface();
  StretchBlit(dest, device, Surface(), TRect{0, 0, GetWidth(), GetHeight()}, SurfaceBounds(dest), canvas.CopyMode(),
              &SharedColorReducer());
}
