#pragma once
// Row kernels of the blit: each moves one run of pixels of one row in one format, with no
// decision per pixel other than the pixel's own value. The blit picks the kernels once per
// call and runs them row by row over small buffers of indexes or colours.
//
// Colours travel as 0x00RRGGBB (blue in the low byte). Source columns are either the run
// x0, x0 + 1, ... (contiguous kernels, `columns` unused) or columns[0..n) (mapped kernels,
// for scaling and mirroring).

#include <cstdint>

namespace blit_rows {

using FetchIndexes = void (*)(const std::uint8_t* row, std::int32_t x0, const std::int32_t* columns, std::int32_t n,
                              std::uint8_t* out);
using FetchColours = void (*)(const std::uint8_t* row, std::int32_t x0, const std::int32_t* columns, std::int32_t n,
                              const std::uint32_t* palette, std::uint32_t* out);
using StoreIndexes = void (*)(const std::uint8_t* indexes, std::int32_t n, std::uint8_t* row, std::int32_t x0);
using StoreColours = void (*)(const std::uint32_t* colours, std::int32_t n, std::uint8_t* row, std::int32_t x0);

// 8-bit indexes straight to 24- or 32-bit colours in one pass, the hot path of drawing a
// map onto a working copy or a window. `palette` has 256 entries; for 32 bits each entry
// must already carry 0xFF in bits 24..31.
using ExpandIndexes = void (*)(const std::uint8_t* row, std::int32_t x0, const std::int32_t* columns, std::int32_t n,
                               const std::uint32_t* palette, std::uint8_t* destRow, std::int32_t destX0);

// For 1, 4 or 8 bits per pixel.
FetchIndexes IndexFetcher(int bitsPerPixel, bool mapped);
StoreIndexes IndexStorer(int bitsPerPixel);
// For 1, 4, 8 (through `palette`, 2^bits entries), 24 or 32 bits per pixel.
FetchColours ColourFetcher(int bitsPerPixel, bool mapped);
// For 24 or 32 bits per pixel.
StoreColours ColourStorer(int bitsPerPixel);
// From 8 to 24 or 32 bits per pixel. `streaming`: the destination is large and not read
// back soon, so contiguous 32-bit runs may be written past the caches; the blit must then
// call FinishStreaming before it returns.
ExpandIndexes IndexExpander(int destBitsPerPixel, bool mapped, bool streaming = false);
// Orders streamed stores before everything that follows (a store fence).
void FinishStreaming();

}  // namespace blit_rows
