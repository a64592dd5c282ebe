#include "gridtool/test_support/test_maps.h"

#include <cstring>

namespace {

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

}  // namespace

std::vector<std::uint8_t> MakeMapFile(std::int32_t width, std::int32_t height, RowStyle style) {
  const std::size_t row = style == RowStyle::Padded ? (width + 3) / 4 * 4 : width;
  std::vector<std::uint8_t> b(1078 + row * height, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, 1078);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(width));
  Put32(b, 22, static_cast<std::uint32_t>(height));
  Put16(b, 26, 1);
  Put16(b, 28, 8);
  Put32(b, 34, 0x1234);
  Put32(b, 46, 256);
  for (int i = 0; i < 256; ++i) {
    b[54 + 4 * i] = static_cast<std::uint8_t>(i);
    b[55 + 4 * i] = static_cast<std::uint8_t>(255 - i);
    b[56 + 4 * i] = static_cast<std::uint8_t>(i * 3);
  }
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) b[1078 + y * row + x] = static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF);
  return b;
}
