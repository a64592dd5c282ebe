#pragma once
// A map file's size against the size that its name stands for, in the words that info and grid
// both print.

#include <string>

#include "gridtool/maps/map_catalogue.h"
#include "gridtool/maps/sample_maps.h"

// "2304 x 1600".
std::string MapSizeText(TMapSize size);

// Empty when size is the size of the group's map at the scale as UOAM writes it; else "the
// name stands for Ilshenar at full scale, 2304 x 1600, but this file is 1448 x 1448".
std::string MapSizeDifference(TFacet facet, TMapScale scale, TMapSize size);
