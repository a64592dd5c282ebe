#pragma once
// The device-context calls that drawing a picture onto a canvas needs, under their Win32
// names. A canvas here is the drawing surface of a TBitmap (a band or a window surface):
// a 32-bit true-colour device whose logical coordinates are device pixels plus its window
// origin, clipped to the bitmap's bounds.

#include <cstdint>
#include <span>

#include "platform/graphics/graphics_types.h"

class TCanvas;
class TPalette;

// GetDeviceCaps indexes and SetStretchBltMode modes.
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
// The colour use of StretchDIBits: the colour table holds colours.
inline constexpr std::uint32_t DIB_RGB_COLORS = 0;

// GetClipBox: the rectangle of the canvas that can be drawn on, in its logical coordinates.
TRect GetClipBox(const TCanvas& canvas);

// IntersectRect: result = the overlap of a and b (Right and Bottom exclusive); true when it
// is not empty. An empty overlap gives the empty rectangle (0, 0, 0, 0).
bool IntersectRect(TRect& result, const TRect& a, const TRect& b);

// SelectPalette: makes palette (not owned, nullptr for the default) current on the canvas
// and returns the previous one for restoring. RealizePalette maps it: on a true-colour
// device no entry needs mapping, so it returns 0.
const TPalette* SelectPalette(TCanvas& canvas, const TPalette* palette, bool forceBackground);
std::uint32_t RealizePalette(TCanvas& canvas);

// GetDeviceCaps: BITSPIXEL is 32 and PLANES 1 for every canvas; other indexes give 0.
int GetDeviceCaps(const TCanvas& canvas, int index);

// SetStretchBltMode: records the mode and returns the previous one.
int SetStretchBltMode(TCanvas& canvas, int mode);

// GetDIBColorTable: copies up to count entries of the canvas bitmap's colour table, from
// entry start on, into colors; returns how many were copied (0 for 24 and 32 bits).
int GetDIBColorTable(const TCanvas& canvas, int start, int count, TRGBQuad* colors);

// StretchDIBits onto a canvas: the destination rectangle is in the canvas's logical
// coordinates; everything else as platform/stretch_dibits.h describes it, with the
// canvas's shared colour reducer. Returns the number of source rows drawn (srcHeight).
// Raises EInvalidGraphic for a colour use other than DIB_RGB_COLORS and ERangeError for a
// destination that does not fit the device's coordinates.
int StretchDIBits(TCanvas& canvas, std::int32_t xDest, std::int32_t yDest, std::int32_t destWidth,
                  std::int32_t destHeight, std::int32_t xSrc, std::int32_t ySrc, std::int32_t srcWidth,
                  std::int32_t srcHeight, std::span<const std::uint8_t> bits, std::span<const std::uint8_t> bitmapInfo,
                  std::uint32_t usage, TCopyMode rop);
