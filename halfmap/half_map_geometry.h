#pragma once
// Sizes of one regeneration, taken from the source's headers and checked against the
// limits the row loop relies on before anything is written.

#include <cstdint>

#include "halfmap/map_header.h"

struct THalfMapGeometry {
  std::int32_t width = 0;         // W, source pixels (= bytes) per row, >= 2
  std::int32_t height = 0;        // H, source rows, >= 2
  std::int64_t sourceStride = 0;  // bytes from one stored source row to the next: W, or R(W) when padded
  std::int32_t width2 = 0;        // W2 = W div 2
  std::int32_t height2 = 0;       // H2 = H div 2
  std::int32_t rowSize2 = 0;      // R2, W2 padded to a multiple of 4
  std::uint32_t fileSize2 = 0;    // R2 * H2 + 1078, the target's bfSize
};

// Raises EForceBreak with a short English text when the headers lie outside the limits:
// an info header size other than 40, a negative width or height, fewer than 2 columns or
// rows, or a source or target whose size does not fit a signed 32-bit file size.
// Rows of a width that is not a multiple of 4 are read padded when the file holds exactly
// R(W) * H pixel bytes after the headers, and back to back otherwise.
THalfMapGeometry HalfMapGeometry(const TMapHeader& source, std::int64_t sourceFileSize);

// The source's headers and palette with bfSize, biWidth and biHeight of the half-scale map.
TMapHeader HalfMapHeader(const TMapHeader& source, const THalfMapGeometry& geometry);

// Limit texts.
inline constexpr const char* kBadInfoHeader = "unsupported bitmap header (info header size is not 40)";
inline constexpr const char* kNegativeSize = "negative bitmap size";
inline constexpr const char* kTooSmall = "bitmap smaller than 2 x 2 pixels";
inline constexpr const char* kTooLarge = "bitmap too large";
