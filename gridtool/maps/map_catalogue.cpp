#include "gridtool/maps/map_catalogue.h"

#include <array>

#include "gridtool/maps/grid_texts.h"
#include "platform/os/file_system.h"

namespace {

template <typename Table>
std::string Lookup(const Table& table, unsigned index) {
  return index < table.size() ? std::string(table[index]) : std::string();
}

const std::string kSeparator(1, kPathDelim);

}  // namespace

std::string FacetCaption(TFacet facet) { return Lookup(GridTexts().FacetCaptions, facet); }
std::string FacetLabelWords(TFacet facet) { return Lookup(GridTexts().FacetLabelWords, facet); }
std::string FacetSizeCode(TFacet facet) { return Lookup(kMapSizeCodes, facet); }
std::string FacetTargetNumber(TFacet facet) { return Lookup(kMapTargetNumbers, facet); }
std::string MapTypeText(TMapType type) { return Lookup(GridTexts().MapTypeTexts, type); }
std::string MapTypeFilePart(TMapType type) { return Lookup(kMapTypeParts, type); }
std::string MapScaleText(TMapScale scale) { return Lookup(GridTexts().MapScaleTexts, scale); }
std::string MapScaleFilePart(TMapScale scale) { return Lookup(kMapScaleParts, scale); }

std::string GetBaseMapFileName(const std::string& mapFolder, TFacet facet, TMapType type, TMapScale scale) {
  if (mapFolder.empty()) return {};
  return mapFolder + kSeparator + MapFileName(FacetSizeCode(facet), MapTypeFilePart(type), MapScaleFilePart(scale));
}

TTargetNames GetTrgMapFileNames(const std::string& mapFolder, TFacet facet, TMapType type, TMapScale scale) {
  TTargetNames names;
  if (mapFolder.empty()) return names;
  names.First =
      mapFolder + kSeparator + MapFileName(FacetTargetNumber(facet), MapTypeFilePart(type), MapScaleFilePart(scale));
  if (facet == fcFeluccaTrammel)
    names.Second =
        mapFolder + kSeparator + MapFileName(kSecondTargetNumber, MapTypeFilePart(type), MapScaleFilePart(scale));
  return names;
}

std::string GetMapLabel(TFacet facet, TMapScale scale) { return FacetLabelWords(facet) + MapScaleText(scale); }

TMapType BaseMapTypeOfIndex(int selectedIndex) {
  return selectedIndex == 1 || selectedIndex == 2 ? static_cast<TMapType>(selectedIndex) : mtNormal;
}

TMapType TargetMapTypeOfIndex(int selectedIndex) {
  return selectedIndex == 0 || selectedIndex == 1 ? static_cast<TMapType>(selectedIndex) : mtXRay;
}
