#pragma once
// Test helper: builds small BMP file images byte by byte, so that tests can craft
// good and broken files without any file on disk.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/streams/little_endian.h"

namespace bmp_test {

using Bytes = std::vector<std::uint8_t>;

struct BmpSpec {
  std::uint32_t headerSize = 40;
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 8;
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  std::uint32_t clrUsed = 0;
  std::vector<std::uint32_t> masks;        // red, green, blue: behind a 40-byte header, else in header bytes 40..51
  Bytes colors;                            // colour data exactly as written behind the header (and masks)
  Bytes pixels;                            // pixel bytes as written
  std::optional<std::uint32_t> bfSize;     // default: the real size
  std::optional<std::uint32_t> bfOffBits;  // default: where the pixels start
};

inline void Append32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void Append16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline Bytes BuildBmp(const BmpSpec& s) {
  Bytes header;
  Append32(header, s.headerSize);
  Append32(header, static_cast<std::uint32_t>(s.width));
  Append32(header, static_cast<std::uint32_t>(s.height));
  Append16(header, s.planes);
  Append16(header, s.bitCount);
  Append32(header, s.compression);
  Append32(header, s.sizeImage);
  Append32(header, 2835);
  Append32(header, 2835);
  Append32(header, s.clrUsed);
  Append32(header, 0);
  Bytes afterHeader;
  if (s.headerSize > 40) {
    for (std::uint32_t m : s.masks) Append32(header, m);
    header.resize(std::min<std::uint32_t>(s.headerSize, 2048), 0);  // absurd sizes are only announced
  } else {
    for (std::uint32_t m : s.masks) Append32(afterHeader, m);
  }
  afterHeader.insert(afterHeader.end(), s.colors.begin(), s.colors.end());
  const auto offBits = static_cast<std::uint32_t>(14 + header.size() + afterHeader.size());
  Bytes file = {'B', 'M'};
  Append32(file, s.bfSize.value_or(offBits + static_cast<std::uint32_t>(s.pixels.size())));
  Append32(file, 0);
  Append32(file, s.bfOffBits.value_or(offBits));
  file.insert(file.end(), header.begin(), header.end());
  file.insert(file.end(), afterHeader.begin(), afterHeader.end());
  file.insert(file.end(), s.pixels.begin(), s.pixels.end());
  return file;
}

// count colour entries: entry i = blue i, green 2i, red 3i (mod 256), reserved 0.
inline Bytes RampColors(int count) {
  Bytes b;
  for (int i = 0; i < count; ++i) {
    b.push_back(static_cast<std::uint8_t>(i));
    b.push_back(static_cast<std::uint8_t>(2 * i));
    b.push_back(static_cast<std::uint8_t>(3 * i));
    b.push_back(0);
  }
  return b;
}

inline std::int64_t RowBytesOf(std::int64_t width, int bits) { return (width * bits + 31) / 32 * 4; }

// rows x rowBytes bytes with a pattern that differs between rows and columns.
inline Bytes PatternPixels(std::int64_t rowBytes, std::int64_t rows, int seed = 0) {
  Bytes b(static_cast<std::size_t>(rowBytes * rows));
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((i * 7 + i / 13 + seed) & 0xFF);
  return b;
}

}  // namespace bmp_test
