// Drawing a bitmap onto a canvas: one stretch blit of the whole bitmap into the
// rectangle, in the canvas's logical coordinates, clipped to the canvas's bitmap.

#include "bitmap.h"
#include "blit.h"
#include "canvas.h"
#include "color_reducer.h"

namespace {

// Every draw into indexed bitmaps of one colour table shares what the reduction learnt,
// as a device's colour matching does: the bands of one big bitmap all carry the same table.
TColorReducer& SharedReducer() {
  thread_local TColorReducer reducer;
  return reducer;
}

}  // namespace

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  if (GetEmpty()) return;
  TBitmap& target = canvas.Target();
  if (target.GetEmpty()) return;
  const TPoint origin = canvas.WindowOrg();
  const TRect device{rect.Left - origin.X, rect.Top - origin.Y, rect.Right - origin.X, rect.Bottom - origin.Y};
  const TPixelSurface dest = target.Surface();
  StretchBlit(dest, device, Surface(), TRect{0, 0, GetWidth(), GetHeight()}, SurfaceBounds(dest), canvas.CopyMode(),
              &SharedReducer());
}
