#include "gridtool/maps/map_file_identity.h"

#include <gtest/gtest.h>

TEST(MapFileIdentity, EveryKindOfNameAndNothingElse) {
  using R = TMapFileRole;
  struct Case {
    const char* path;
    std::optional<TMapFileIdentity> identity;
  };
  const Case cases[] = {
      {"/maps/MAP29361206-1.BMP", TMapFileIdentity{R::BaseMap, fcFeluccaTrammel, mtNormal, msFull, false}},
      {"MAP3687478-NS2.BMP", TMapFileIdentity{R::BaseMap, fcIlshenar, mtNoStatics, msHalf, false}},
      {"MAP2097782-X4_BAD_DATA.BMP", TMapFileIdentity{R::BadData, fcTokuno, mtXRay, msQuarter, false}},
      {"MAP0-X1.BMP", TMapFileIdentity{R::TargetMap, fcFeluccaTrammel, mtXRay, msFull, false}},
      {"MAP1-X1.BMP", TMapFileIdentity{R::TargetMap, fcFeluccaTrammel, mtXRay, msFull, true}},
      {"a/MAP3-2.OLD", TMapFileIdentity{R::Backup, fcMalas, mtNormal, msHalf, false}},
      {"MAP1-NS4.OLD", TMapFileIdentity{R::Backup, fcFeluccaTrammel, mtNoStatics, msQuarter, true}},
      {"map29361206-1.bmp", std::nullopt},  // the programs write and look for upper case
      {"MAP29361206-3.BMP", std::nullopt},
      {"MAP5-X1.BMP", std::nullopt},
      {"MAP29361206-1.BMP/", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(IdentifyMapFile(c.path), c.identity) << c.path;
}
