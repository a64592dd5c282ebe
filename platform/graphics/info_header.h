#pragma once
// BITMAPINFOHEADER: the 40-byte header of a device-independent bitmap, as a BMP file and a
// BITMAPINFO block hold it (little-endian), and its fields.

#include <cstdint>

struct TBitmapInfoHeader {
  std::uint32_t biSize = 0;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // negative: rows stored top-down
  std::uint16_t biPlanes = 0;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};
inline constexpr int kInfoHeaderSize = 40;

// The 40 header bytes in file order, and back.
void WriteInfoHeader(const TBitmapInfoHeader& header, std::uint8_t* bytes);
TBitmapInfoHeader ReadInfoHeader(const std::uint8_t* bytes);
