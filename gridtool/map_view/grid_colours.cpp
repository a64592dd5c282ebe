#include "gridtool/map_view/grid_colours.h"

#include <algorithm>

#include "gridtool/job/grid_job.h"
#include "platform/graphics/color_reducer.h"

TGridIndexTables MakeGridIndexTables(std::span<const TRGBQuad> colourTable) {
  const std::vector<TRGBQuad> colours = FullColourTable(colourTable);
  const TColorReducer reducer(colourTable.first(std::min<std::size_t>(colourTable.size(), 256)));
  TGridIndexTables tables;
  for (std::size_t i = 0; i < 256; ++i) {
    const TRGBQuad& c = colours[i];
    tables.Plain[i] = reducer.SearchIndex(c.rgbRed, c.rgbGreen, c.rgbBlue);
    tables.Grid[i] = reducer.SearchIndex(BlendByte(c.rgbRed), BlendByte(c.rgbGreen), BlendByte(c.rgbBlue));
  }
  return tables;
}

std::vector<TRGBQuad> FullColourTable(std::span<const TRGBQuad> colourTable) {
  std::vector<TRGBQuad> colours(256);
  const std::size_t count = std::min<std::size_t>(colourTable.size(), 256);
  for (std::size_t i = 0; i < count; ++i)
    colours[i] = TRGBQuad{colourTable[i].rgbBlue, colourTable[i].rgbGreen, colourTable[i].rgbRed, 0};
  return colours;
}

TRGBQuad WrittenColour(std::span<const TRGBQuad> colourTable, const TGridIndexTables& tables, std::uint8_t index,
                       bool onGrid) {
  const std::uint8_t written = onGrid ? tables.Grid[index] : tables.Plain[index];
  if (written >= colourTable.size()) return TRGBQuad{};
  const TRGBQuad& c = colourTable[written];
  return TRGBQuad{c.rgbBlue, c.rgbGreen, c.rgbRed, 0};
}
