#pragma once
// The fixed catalogue of UOAM map bitmaps: four map groups, three map types and
// three scales, their texts on screen and the file names built from them.

#include <cstdint>
#include <string>

using TFacet = std::uint8_t;     // 0 Felucca & Trammel, 1 Ilshenar, 2 Malas, 3 Tokuno
using TMapType = std::uint8_t;   // 0 normal, 1 no statics, 2 X-ray
using TMapScale = std::uint8_t;  // 0 full, 1 half, 2 quarter

inline constexpr TFacet FacetCount = 4;
inline constexpr TMapType MapTypeCount = 3;
inline constexpr TMapScale MapScaleCount = 3;

inline constexpr TFacet fcFeluccaTrammel = 0;
inline constexpr TFacet fcIlshenar = 1;
inline constexpr TFacet fcMalas = 2;
inline constexpr TFacet fcTokuno = 3;
inline constexpr TMapType mtNormal = 0;
inline constexpr TMapType mtNoStatics = 1;
inline constexpr TMapType mtXRay = 2;
inline constexpr TMapScale msFull = 0;
inline constexpr TMapScale msHalf = 1;
inline constexpr TMapScale msQuarter = 2;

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

// The folder part of the program's own file: "/opt/maps/tolvane" gives "/opt/maps",
// "/tolvane" gives "/", a name without a separator gives "".
std::string DefaultMapFolder(const std::string& programFileName);

// The selected index of the base type list as a map type: 1 and 2 as they are, anything else normal.
TMapType BaseMapTypeOfIndex(int selectedIndex);
// The selected index of the target type list: 0 and 1 as they are, anything else (none selected too) X-ray.
TMapType TargetMapTypeOfIndex(int selectedIndex);
