#pragma once
// TPixelSurface: a plain description of a block of pixel rows that the blit reads or writes.
// It owns nothing; bitmaps, window surfaces and raw device-independent bits all describe
// themselves this way for the duration of one call.

#include <cstddef>
#include <cstdint>

#include "platform/graphics/graphics_types.h"

struct TPixelSurface {
  // Lowest address of the block. When BottomUp, the first stored row is the bottom row of
  // the picture; otherwise the top row.
  std::uint8_t* Bits = nullptr;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // 1, 4, 8 (indexes into ColorTable), 24 (B, G, R) or 32 (B, G, R, x). The blit writes x as
  // 0xFF (copied as it is only from another 32-bit surface), so a window surface stays an
  // opaque QImage::Format_RGB32 as it stands.
  // 1-bit rows are packed most significant bit first, 4-bit rows high nibble first.
  std::int32_t BitsPerPixel = 8;
  // Bytes from one stored row to the next; at least PixelRowBytes(Width, BitsPerPixel, 1).
  std::ptrdiff_t Stride = 0;
  bool BottomUp = true;
  // Colour table of indexed surfaces. Indexes at or beyond ColorCount read as black; entries
  // beyond 2^BitsPerPixel are never used. Ignored for 24 and 32 bits.
  const TRGBQuad* ColorTable = nullptr;
  std::int32_t ColorCount = 0;

  // First byte of row y, counted from the top of the picture.
  std::uint8_t* Row(std::int32_t y) const {
    const std::ptrdiff_t stored = BottomUp ? static_cast<std::ptrdiff_t>(Height) - 1 - y : y;
    return Bits + stored * Stride;
  }
};

// Bytes of `width` pixels rounded up to a multiple of `alignment` bytes (4 for bitmap rows),
// or -1 when the sizes are negative or the result would not fit in 32 bits.
std::int64_t PixelRowBytes(std::int64_t width, std::int32_t bitsPerPixel, std::int32_t alignment);

// A surface over `bits` with rows padded to 4 bytes, as bitmaps keep them.
TPixelSurface MakePixelSurface(std::uint8_t* bits, std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                               bool bottomUp = true, const TRGBQuad* colorTable = nullptr, std::int32_t colorCount = 0);

// Raises EInvalidGraphic, its message headed by `who`, when the description cannot be drawn
// from or to: unknown depth, negative sizes, a stride shorter than a row, missing bits or
// colour table, more than 256 colours.
void CheckPixelSurface(const TPixelSurface& surface, const char* who);
