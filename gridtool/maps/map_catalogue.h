#pragma once
// The fixed catalogue of UOAM map bitmaps: four map groups, three map types and
// three scales (their indexes and name parts in mapfiles/map_names.h), their texts
// on screen and the file names built from them in a map folder.

#include <array>
#include <string>

#include "mapfiles/map_names.h"

// Texts of the catalogue, the words on screen in the language chosen (gridtool/maps/grid_texts.h); a
// value outside its table gives an empty text.
std::string FacetCaption(TFacet facet);       // group box caption
std::string FacetLabelWords(TFacet facet);    // group words of the map label
std::string FacetSizeCode(TFacet facet);      // name part of the base maps
std::string FacetTargetNumber(TFacet facet);  // name part of the (first) target map
std::string MapTypeText(TMapType type);       // item text of both type lists
std::string MapTypeFilePart(TMapType type);
std::string MapScaleText(TMapScale scale);  // tick box caption and scale words of the label
std::string MapScaleFilePart(TMapScale scale);

// A choice of maps, one flag per group and scale: [group][scale].
using TMapSelection = std::array<std::array<bool, kMapScaleCount>, kFacetCount>;

// The base map of a group, type and scale in the map folder; empty when the folder is empty.
std::string GetBaseMapFileName(const std::string& mapFolder, TFacet facet, TMapType type, TMapScale scale);

// The target map names: the first, and for Felucca & Trammel a second one (map 1); each may be empty.
struct TTargetNames {
  std::string First;
  std::string Second;
};
TTargetNames GetTrgMapFileNames(const std::string& mapFolder, TFacet facet, TMapType type, TMapScale scale);

// The words that head every status text of a job: group words followed by scale words.
std::string GetMapLabel(TFacet facet, TMapScale scale);

// The selected index of the base type list as a map type: 1 and 2 as they are, anything else normal.
TMapType BaseMapTypeOfIndex(int selectedIndex);
// The selected index of the target type list: 0 and 1 as they are, anything else (none selected too) X-ray.
TMapType TargetMapTypeOfIndex(int selectedIndex);
