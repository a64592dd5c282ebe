#pragma once
// Pixel work of the grid job, apart from files and windows.

#include <array>
#include <cstdint>

#include "gridtool/maps/map_catalogue.h"

// Grid spacing in map pixels: 8 at full scale, 4 at half, 2 at quarter (8 for anything else).
std::int32_t GridSpacing(TMapScale scale);
// First grid row (or column) for an offset in dots: the offset taken modulo 8 into 0..7,
// then divided by 2 at half scale and by 4 at quarter scale.
std::int32_t GridPhase(std::int32_t delta, TMapScale scale);
// The offset of -3..+4 dots that puts the full-scale grid where this scale's grid lies for
// delta: delta itself at full scale; at half scale the even offset at or below it (1 as 0, -1 as
// -2, -3 as 4); at quarter scale 0 or 4. It differs from delta where the scale loses its fraction.
std::int32_t DrawnDelta(std::int32_t delta, TMapScale scale);

// Where the grid lies on a map of one scale for one offset: the rows y with y mod Spacing =
// RowPhase and the columns x with x mod Spacing = ColumnPhase (x, y >= 0, counted from the top
// left). A grid pixel is a pixel on a grid row or a grid column. The job lightens exactly these
// pixels, and the map view shows them so.
struct TGridLines {
  std::int32_t Spacing = 8;
  std::int32_t RowPhase = 0;
  std::int32_t ColumnPhase = 0;

  static TGridLines For(TMapScale scale, std::int32_t deltaY, std::int32_t deltaX) {
    return TGridLines{GridSpacing(scale), GridPhase(deltaY, scale), GridPhase(deltaX, scale)};
  }
  bool IsGridRow(std::int64_t y) const { return y % Spacing == RowPhase; }
  bool IsGridColumn(std::int64_t x) const { return x % Spacing == ColumnPhase; }
  bool IsGridPixel(std::int64_t x, std::int64_t y) const { return IsGridRow(y) || IsGridColumn(x); }
  friend bool operator==(const TGridLines&, const TGridLines&) = default;
};

// White mixed in at 4 parts in 10: (v x 6 + 255 x 4) div 10.
constexpr std::uint8_t BlendByte(std::uint8_t v) { return static_cast<std::uint8_t>((v * 6u + 255u * 4u) / 10u); }

// Lightens the grid pixels of one 24-bit row (blue, green, red per pixel) of image row y.
void LightenGridRow(std::uint8_t* row, std::int32_t width, std::int32_t y, const TGridLines& lines);

// The progress shown after row y of a map of the given height: ((y + 1) x 100) div height.
std::int32_t DrawingPercent(std::int32_t y, std::int32_t height);
