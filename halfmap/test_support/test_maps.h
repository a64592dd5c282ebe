#pragma once
// Small UOAM-style map files for the repair tool's tests and benchmark.

#include <cstdint>
#include <string>
#include <vector>

namespace halfmap_testing {

using Bytes = std::vector<std::uint8_t>;

// The palette index stored at pixel x of stored row `row` of a generated map.
inline std::uint8_t SourcePixel(std::int64_t x, std::int64_t row) {
  return static_cast<std::uint8_t>(x * 3 + row * 7 + 1);
}

// Markers in the generated headers that a regeneration must copy unchanged.
inline constexpr std::uint32_t kSizeImageMarker = 0x00C0FFEE;
inline constexpr std::uint32_t kOffBitsMarker = 1078;

// 1078 header bytes (bfOffBits 1078, biSize 40, 8 bits, biSizeImage kSizeImageMarker, a palette
// whose entry i is (i, 255 - i, i ^ 0x5A, 0)), then `height` rows of `width` pixels, each row
// followed by padding to 4 bytes when padRows is set.
Bytes MakeMapBytes(std::int32_t width, std::int32_t height, bool padRows = false);
void WriteMap(const std::string& path, std::int32_t width, std::int32_t height, bool padRows = false);

// Reads or overwrites a little-endian 32-bit field of a byte image.
std::uint32_t GetU32(const Bytes& bytes, std::size_t offset);
void PutU32(Bytes& bytes, std::size_t offset, std::uint32_t value);

}  // namespace halfmap_testing
