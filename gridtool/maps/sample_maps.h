#pragma once
// Synthetic UOAM map folders for demos, tests and benchmarks: the real names and
// sizes of all four map groups and three scales, deterministic terrain-like
// pictures, and a 256-colour palette with some duplicate colours.

#include <cstdint>
#include <string>
#include <vector>

#include "gridtool/maps/map_catalogue.h"

struct TMapSize {
  std::int32_t Width;
  std::int32_t Height;
};

// The size of a group's map at a scale, as UOAM writes it.
TMapSize SampleMapSize(TFacet facet, TMapScale scale);

// True for the maps that UOAM writes without row padding (Tokuno at quarter scale).
bool SampleMapIsUnpadded(TFacet facet, TMapScale scale);

// The palette of every sample map (256 entries; entries 248..255 repeat earlier colours).
std::vector<std::uint8_t> SamplePalette();  // 1024 bytes: blue, green, red, 0

// Writes one 8-bit map file of the given size; the picture depends on the seed and the type.
// Each pixel shows the terrain at (x, y) x step, so the scales of one group show the same land.
void WriteSampleMap(const std::string& path, std::int32_t width, std::int32_t height, TMapType type, std::uint32_t seed,
                    bool padded = true, std::int32_t step = 1);

// Writes the base maps of the given types for every group and scale into the folder.
void WriteSampleFolder(const std::string& folder, const std::vector<TMapType>& types);
