#include "gridtool/maps/map_boxes.h"

#include "platform/os/file_system.h"

void CheckBaseMaps(const std::string& mapFolder, TMapType baseType, TMapBoxes& boxes) {
  for (TFacet facet = 0; facet < kFacetCount; ++facet) {
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      const std::string name = GetBaseMapFileName(mapFolder, facet, baseType, scale);
      boxes.SetEnabled(facet, scale, !name.empty() && FileExists(name));
    }
  }
}

bool CheckMakable(const TMapBoxes& boxes) {
  for (TFacet facet = 0; facet < kFacetCount; ++facet) {
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      if (boxes.IsEnabled(facet, scale) && boxes.IsTicked(facet, scale)) return true;
    }
  }
  return false;
}
