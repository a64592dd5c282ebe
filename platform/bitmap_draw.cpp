// Drawing a bitmap onto a canvas: one stretch blit of the whole bitmap into the
// rectangle, in the canvas's logical coordinates, clipped to the canvas's bitmap.

#include "bitmap.h"
#include "blit.h"
#include "canvas.h"
#include "shared_color_reducer.h"

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  if (GetEmpty()) return;
  TBitmap& target = canvas.Target();
  if (target.GetEmpty()) return;
  const TPoint origin = canvas.WindowOrg();
  const TRect device{rect.Left - origin.X, rect.Top - origin.Y, rect.Right - origin.X, rect.Bottom - origin.Y};
  const TPixelSurface dest = target.Surface();
  StretchBlit(dest, device, Surface(), TRect{0, 0, GetWidth(), GetHeight()}, SurfaceBounds(dest), canvas.CopyMode(),
              &SharedColorReducer());
}
