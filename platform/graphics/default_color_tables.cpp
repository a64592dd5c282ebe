#include "platform/graphics/default_color_tables.h"

#include <array>

namespace {

constexpr TRGBQuad Rgb(int r, int g, int b) {
  return TRGBQuad{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r), 0};
}

constexpr std::array<TRGBQuad, 2> kMonochrome = {Rgb(0, 0, 0), Rgb(255, 255, 255)};

constexpr std::array<TRGBQuad, 16> kStandard16 = {
    Rgb(0, 0, 0),     Rgb(128, 0, 0),     Rgb(0, 128, 0),     Rgb(128, 128, 0),  Rgb(0, 0, 128), Rgb(128, 0, 128),
    Rgb(0, 128, 128), Rgb(192, 192, 192), Rgb(128, 128, 128), Rgb(255, 0, 0),    Rgb(0, 255, 0), Rgb(255, 255, 0),
    Rgb(0, 0, 255),   Rgb(255, 0, 255),   Rgb(0, 255, 255),   Rgb(255, 255, 255)};

constexpr std::array<TRGBQuad, 256> MakeHalftone() {
  std::array<TRGBQuad, 256> table{};
  const std::array<TRGBQuad, 10> firstSystem = {
      Rgb(0, 0, 0),     Rgb(128, 0, 0),   Rgb(0, 128, 0),     Rgb(128, 128, 0),   Rgb(0, 0, 128),
      Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(192, 192, 192), Rgb(192, 220, 192), Rgb(166, 202, 240)};
  const std::array<TRGBQuad, 10> lastSystem = {
      Rgb(255, 251, 240), Rgb(160, 160, 164), Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),
      Rgb(255, 255, 0),   Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255), Rgb(255, 255, 255)};
  for (int i = 0; i < 10; ++i) table[i] = firstSystem[i];
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) table[10 + 36 * r + 6 * g + b] = Rgb(51 * r, 51 * g, 51 * b);
  for (int k = 0; k < 20; ++k) {
    const int level = ((k + 1) * 255 * 2 + 21) / 42;  // (k + 1) * 255 / 21, rounded
    table[226 + k] = Rgb(level, level, level);
  }
  for (int i = 0; i < 10; ++i) table[246 + i] = lastSystem[i];
  return table;
}

constexpr std::array<TRGBQuad, 256> kHalftone = MakeHalftone();

}  // namespace

std::span<const TRGBQuad> DefaultColorTable(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return kMonochrome;
    case 4: return kStandard16;
    case 8: return kHalftone;
    default: return {};
  }
}
