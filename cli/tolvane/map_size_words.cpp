#include "cli/tolvane/map_size_words.h"

#include "cli/tolvane/commands.h"

std::string MapSizeText(TMapSize size) { return std::to_string(size.Width) + " x " + std::to_string(size.Height); }

std::string MapSizeDifference(TFacet facet, TMapScale scale, TMapSize size) {
  const TMapSize named = SampleMapSize(facet, scale);
  if (size.Width == named.Width && size.Height == named.Height) return {};
  return "the name stands for " + FacetName(facet) + " at " + MapScaleWords(scale) + ", " + MapSizeText(named) +
         ", but this file is " + MapSizeText(size);
}
