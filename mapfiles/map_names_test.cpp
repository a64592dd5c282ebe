// The names of UOAM's map files from their parts, and the MAP*.BMP rule that finds them all.

#include "mapfiles/map_names.h"

#include <gtest/gtest.h>

#include "mapfiles/dropped_folder.h"

TEST(MapFileNames, TheNumberTypeAndScalePartsMakeTheName) {
  const struct {
    std::string number, type, scale, name;
  } cases[] = {
      {kMapSizeCodes[fcFeluccaTrammel], kMapTypeParts[mtNormal], kMapScaleParts[msFull], "MAP29361206-1.BMP"},
      {kMapSizeCodes[fcIlshenar], kMapTypeParts[mtNoStatics], kMapScaleParts[msHalf], "MAP3687478-NS2.BMP"},
      {kMapSizeCodes[fcMalas], kMapTypeParts[mtXRay], kMapScaleParts[msFull], "MAP5243958-X1.BMP"},
      {kMapSizeCodes[fcTokuno], kMapTypeParts[mtXRay], kMapScaleParts[msQuarter], "MAP2097782-X4.BMP"},
      {kMapTargetNumbers[fcFeluccaTrammel], kMapTypeParts[mtXRay], kMapScaleParts[msHalf], "MAP0-X2.BMP"},
      {kSecondTargetNumber, kMapTypeParts[mtXRay], kMapScaleParts[msHalf], "MAP1-X2.BMP"},
      {kMapTargetNumbers[fcTokuno], kMapTypeParts[mtNoStatics], kMapScaleParts[msQuarter], "MAP4-NS4.BMP"},
  };
  for (const auto& c : cases) EXPECT_EQ(MapFileName(c.number, c.type, c.scale), c.name);
}

TEST(MapFileNames, EveryNameOfBothToolsIsAMapFileName) {
  for (TFacet facet = 0; facet < kFacetCount; ++facet)
    for (TMapType type = 0; type < kMapTypeCount; ++type)
      for (TMapScale scale = 0; scale < kMapScaleCount; ++scale)
        for (const char* number : {kMapSizeCodes[facet], kMapTargetNumbers[facet], kSecondTargetNumber}) {
          const std::string name = MapFileName(number, kMapTypeParts[type], kMapScaleParts[scale]);
          EXPECT_TRUE(IsMapFileName(name)) << name;
        }
}
