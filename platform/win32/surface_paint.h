#pragma once
// A window surface (platform/graphics/window_surface.h) as a Win32 paint handler shows it: the
// 32-bit bitmap's rows handed to the system as they are stored, bottom row first, without a copy.

#include "platform/os/windows_api.h"

class TBitmap;

// Paints the surface with its top-left corner at (x, y) of the device context. A WM_PAINT
// handler calls this between BeginPaint and EndPaint. Raises EInvalidGraphic for a bitmap that
// is not 32-bit.
void PaintSurface(HDC dc, int x, int y, const TBitmap& surface);
