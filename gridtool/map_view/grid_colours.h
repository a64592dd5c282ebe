#pragma once
// What the grid job writes for a map pixel, as a palette index, without building its 24-bit
// copy: the job expands index i to its colour, lightens the colour on the grid with
// BlendByte, and reduces the result to the nearest entry of the map's own colour table. Both
// steps depend on nothing but i, so one 256-entry table per kind holds every answer.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/graphics_types.h"

struct TGridIndexTables {
  // Plain[i]: the index written for index i off the grid; Grid[i]: on the grid. Both are
  // indexes of the map's colour table (0 when it is empty).
  std::array<std::uint8_t, 256> Plain{};
  std::array<std::uint8_t, 256> Grid{};
};

// The tables for a map of this colour table (entries beyond 256 ignored). Index i stands for
// the colour the job's copy gives it: its entry, black beyond the table. Nearest is the
// colour reduction's own rule (TColorReducer).
TGridIndexTables MakeGridIndexTables(std::span<const TRGBQuad> colourTable);

// The colour table with black entries added up to 256: every index of an 8-bit picture then
// shows the colour that the job's copy gives it.
std::vector<TRGBQuad> FullColourTable(std::span<const TRGBQuad> colourTable);

// The colour that the written map shows for index i of the base map, off or on the grid.
TRGBQuad WrittenColour(std::span<const TRGBQuad> colourTable, const TGridIndexTables& tables, std::uint8_t index,
                       bool onGrid);
