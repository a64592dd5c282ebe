#pragma once
// Raster operations of a copy mode on device-independent pixels, as the blit applies them.
//
// A raster operation is a bitwise function of the source pixel, already converted to the
// destination's format, and the destination pixel as stored: the colour bytes of a 24- or
// 32-bit pixel, the index of an indexed one. So NOTSRCCOPY onto an 8-bit bitmap stores the
// inverted index, BLACKNESS stores zero bits (index 0 of an indexed bitmap, whatever colour
// that entry holds) and WHITENESS all one bits (the last index). The spare byte of a 32-bit
// pixel takes no part: it is written 0xFF (opaque), as every blit writes it.
//
// The known operations are the sixteen that involve only source and destination, under
// their full copy-mode codes: the eleven named in graphics_types.h and DSna (0x00220326),
// DSan (0x007700E6), DSxn (0x00990066), D (0x00AA0029) and SDno (0x00DD0228). Operations
// with a pattern (the brush), and any other code, are not known.

#include <cstdint>
#include <optional>

#include "platform/graphics/graphics_types.h"

// The operation of a known copy mode as its truth table: bits 16..23 of the code (0xCC for
// SRCCOPY), where bit (S << 1 | D) gives the result bit for source bit S and destination bit
// D. Nothing for a pattern operation or an unknown code.
std::optional<std::uint8_t> SourceRasterOp(TCopyMode mode);

inline constexpr std::uint8_t kRopSourceCopy = 0xCC;

// Whether the result depends on the source at all (not for BLACKNESS, WHITENESS, DSTINVERT, D).
inline bool RasterOpReadsSource(std::uint8_t op) { return ((op >> 2) & 3) != (op & 3); }

// Combines pixels x0 .. x0 + n - 1 of `source`, a row in the destination's format, into the
// same pixels of the destination row: 1, 4, 8, 24 or 32 bits per pixel. Nothing else of the
// destination row changes, not even the other bits of a byte shared with neighbours.
void ApplyRasterOp(std::uint8_t op, const std::uint8_t* source, std::uint8_t* dest, std::int32_t x0, std::int32_t n,
                   int bitsPerPixel);
