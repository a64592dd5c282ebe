#include "platform/win32/surface_paint.h"

#include "platform/graphics/bitmap.h"
#include "platform/os/exceptions.h"

void PaintSurface(HDC dc, int x, int y, const TBitmap& surface) {
  if (surface.BitsPerPixel() != 32) throw EInvalidGraphic("PaintSurface: Surface is not 32-bit");
  if (surface.GetEmpty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = surface.GetWidth();
  info.bmiHeader.biHeight = surface.GetHeight();  // positive: bottom-up, as the surface keeps its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const auto height = static_cast<UINT>(surface.GetHeight());
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(surface.GetWidth()), height, 0, 0, 0, height, surface.Bits(), &info,
                    DIB_RGB_COLORS);
}
