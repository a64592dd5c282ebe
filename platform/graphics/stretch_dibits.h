#pragma once
// StretchDIBits: draws a rectangle of a device-independent bitmap, given as its row bits and
// its BITMAPINFO bytes (a 40-byte BITMAPINFOHEADER, little-endian as in a BMP file,
// followed by the colour table), onto a pixel surface, as the Windows call of that name
// does with DIB_RGB_COLORS.
//
// - The bitmap: uncompressed (biCompression 0) with 1, 4, 8, 24 or 32 bits per pixel, one
//   plane; biHeight > 0 means bottom-up rows, < 0 top-down; rows padded to 4 bytes. `bits`
//   starts at the first stored row (the bottom row of a bottom-up bitmap) and must hold all
//   rows. The colour table starts biSize bytes into `bitmapInfo` and has biClrUsed entries
//   (2^bits when 0, at most 2^bits), all of which must lie inside `bitmapInfo`.
// - The source rectangle (xSrc, ySrc, srcWidth, srcHeight): y counts from the bottom row
//   of a bottom-up bitmap (from the top row of a top-down one), so the rectangle spans rows
//   ySrc .. ySrc + srcHeight - 1 upwards from the bottom; it must lie inside the bitmap.
// - The destination (xDest, yDest, destWidth, destHeight) in surface pixels, scaled,
//   mirrored (negative sizes), clipped to `clip` and converted as StretchBlit does.
//
// Raises EInvalidGraphic naming the problem for a header, colour table or bits that do not
// hold what the header announces (nothing is read beyond the given spans), and ERangeError
// for a source rectangle outside the bitmap.

#include <cstdint>
#include <span>

#include "platform/graphics/color_reducer.h"
#include "platform/graphics/graphics_types.h"
#include "platform/graphics/pixel_surface.h"

void StretchDIBits(const TPixelSurface& dest, const TRect& clip, std::int32_t xDest, std::int32_t yDest,
                   std::int32_t destWidth, std::int32_t destHeight, std::int32_t xSrc, std::int32_t ySrc,
                   std::int32_t srcWidth, std::int32_t srcHeight, std::span<const std::uint8_t> bits,
                   std::span<const std::uint8_t> bitmapInfo, TCopyMode copyMode, TColorReducer* reducer = nullptr);
