#include "halfmap/test_support/test_maps.h"

#include "platform/test_support/temp_folder.h"

namespace halfmap_testing {

Bytes MakeMapBytes(std::int32_t width, std::int32_t height, bool padRows) {
  const std::size_t stride = padRows ? (static_cast<std::size_t>(width) + 3) / 4 * 4 : static_cast<std::size_t>(width);
  Bytes bytes(1078 + stride * static_cast<std::size_t>(height), 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutU32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  PutU32(bytes, 10, kOffBitsMarker);
  PutU32(bytes, 14, 40);
  PutU32(bytes, 18, static_cast<std::uint32_t>(width));
  PutU32(bytes, 22, static_cast<std::uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = 8;
  PutU32(bytes, 34, kSizeImageMarker);
  PutU32(bytes, 38, 2835);
  PutU32(bytes, 42, 2835);
  PutU32(bytes, 46, 256);
  for (std::size_t i = 0; i < 256; ++i) {
    bytes[54 + 4 * i] = static_cast<std::uint8_t>(i);
    bytes[55 + 4 * i] = static_cast<std::uint8_t>(255 - i);
    bytes[56 + 4 * i] = static_cast<std::uint8_t>(i ^ 0x5A);
  }
  for (std::int64_t row = 0; row < height; ++row) {
    std::uint8_t* out = bytes.data() + 1078 + static_cast<std::size_t>(row) * stride;
    for (std::int64_t x = 0; x < width; ++x) out[x] = SourcePixel(x, row);
  }
  return bytes;
}

void WriteMap(const std::string& path, std::int32_t width, std::int32_t height, bool padRows) {
  testing_support::WriteBytes(path, MakeMapBytes(width, height, padRows));
}

std::uint32_t GetU32(const Bytes& bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes.at(offset)) | static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8 |
         static_cast<std::uint32_t>(bytes.at(offset + 2)) << 16 |
         static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24;
}

void PutU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace halfmap_testing
