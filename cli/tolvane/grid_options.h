#pragma once
// The command line of `tolvane-cli grid`, parsed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gridtool/map_catalogue.h"

struct TGridOptions {
  std::string folder;
  TMapType base = mtNormal;
  TMapType target = mtXRay;
  bool allMaps = true;  // every available map; otherwise the ones named in `maps`
  std::array<std::array<bool, MapScaleCount>, FacetCount> maps{};
  std::int32_t deltaY = 0;  // clamped to -3..+4, as the offset dialog does
  std::int32_t deltaX = 0;
};

// Raises EUsageError for anything it does not understand.
TGridOptions ParseGridOptions(const std::vector<std::string>& args);

// "ft1", "il2", "ma4", "tk1", ...: the short name of a map on the command line.
std::string MapShortName(TFacet facet, TMapScale scale);
