// The names of UOAM's map files from their parts, and the MAP*.BMP rule that finds them all.

#include "mapfiles/map_names.h"

#include <gtest/gtest.h>

#include "mapfiles/dropped_folder.h"

TEST(MapFileNames, TheNumberTypeAndScalePartsMakeTheName) {
  const struct {
    std::string number, type, scale, name;
  } cases[] = {
      {MapSizeCodes[fcFeluccaTrammel], MapTypeParts[mtNormal], MapScaleParts[msFull], "MAP29361206-1.BMP"},
      {MapSizeCodes[fcIlshenar], MapTypeParts[mtNoStatics], MapScaleParts[msHalf], "MAP3687478-NS2.BMP"},
      {MapSizeCodes[fcMalas], MapTypeParts[mtXRay], MapScaleParts[msFull], "MAP5243958-X1.BMP"},
      {MapSizeCodes[fcTokuno], MapTypeParts[mtXRay], MapScaleParts[msQuarter], "MAP2097782-X4.BMP"},
      {MapTargetNumbers[fcFeluccaTrammel], MapTypeParts[mtXRay], MapScaleParts[msHalf], "MAP0-X2.BMP"},
      {SecondTargetNumber, MapTypeParts[mtXRay], MapScaleParts[msHalf], "MAP1-X2.BMP"},
      {MapTargetNumbers[fcTokuno], MapTypeParts[mtNoStatics], MapScaleParts[msQuarter], "MAP4-NS4.BMP"},
  };
  for (const auto& c : cases) EXPECT_EQ(MapFileName(c.number, c.type, c.scale), c.name);
}

TEST(MapFileNames, EveryNameOfBothToolsIsAMapFileName) {
  for (TFacet facet = 0; facet < FacetCount; ++facet)
    for (TMapType type = 0; type < MapTypeCount; ++type)
      for (TMapScale scale = 0; scale < MapScaleCount; ++scale)
        for (const char* number : {MapSizeCodes[facet], MapTargetNumbers[facet], SecondTargetNumber}) {
          const std::string name = MapFileName(number, MapTypeParts[type], MapScaleParts[scale]);
          EXPECT_TRUE(IsMapFileName(name)) << name;
        }
}
