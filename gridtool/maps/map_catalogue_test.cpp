#include "gridtool/maps/map_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "gridtool/maps/map_boxes.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

struct NameCase {
  TFacet facet;
  TMapType base;
  TMapType target;
  TMapScale scale;
  const char* baseName;
  const char* first;
  const char* second;
};

const NameCase kNameCases[] = {
    {fcFeluccaTrammel, mtNormal, mtXRay, msFull, "/g/MAP29361206-1.BMP", "/g/MAP0-X1.BMP", "/g/MAP1-X1.BMP"},
    {fcFeluccaTrammel, mtNoStatics, mtXRay, msHalf, "/g/MAP29361206-NS2.BMP", "/g/MAP0-X2.BMP", "/g/MAP1-X2.BMP"},
    {fcIlshenar, mtNoStatics, mtNormal, msHalf, "/g/MAP3687478-NS2.BMP", "/g/MAP2-2.BMP", ""},
    {fcMalas, mtXRay, mtXRay, msFull, "/g/MAP5243958-X1.BMP", "/g/MAP3-X1.BMP", ""},
    {fcMalas, mtNormal, mtNormal, msFull, "/g/MAP5243958-1.BMP", "/g/MAP3-1.BMP", ""},
    {fcTokuno, mtXRay, mtNoStatics, msQuarter, "/g/MAP2097782-X4.BMP", "/g/MAP4-NS4.BMP", ""},
};

}  // namespace

TEST(MapNames, BaseAndTargetNamesFollowTheCatalogue) {
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.baseName);
    EXPECT_EQ(GetBaseMapFileName("/g", c.facet, c.base, c.scale), c.baseName);
    const TTargetNames targets = GetTrgMapFileNames("/g", c.facet, c.target, c.scale);
    EXPECT_EQ(targets.First, c.first);
    EXPECT_EQ(targets.Second, c.second);
  }
}

TEST(MapNames, EmptyFolderGivesEmptyNames) {
  EXPECT_EQ(GetBaseMapFileName("", fcMalas, mtNormal, msFull), "");
  const TTargetNames targets = GetTrgMapFileNames("", fcFeluccaTrammel, mtNormal, msFull);
  EXPECT_EQ(targets.First, "");
  EXPECT_EQ(targets.Second, "");
}

TEST(MapNames, RootFolderDoublesTheSeparator) {
  EXPECT_EQ(GetBaseMapFileName("/", fcMalas, mtNormal, msFull), "//MAP5243958-1.BMP");
}

TEST(MapLabel, GroupWordsThenScaleWords) {
  EXPECT_EQ(GetMapLabel(fcIlshenar, msHalf), " イルシェナー 1/2");
  EXPECT_EQ(GetMapLabel(fcFeluccaTrammel, msFull), " ﾌｪﾙｯｶ & ﾄﾗﾒﾙ 等倍");
  EXPECT_EQ(GetMapLabel(fcTokuno, msQuarter), " 徳之島 1/4");
  EXPECT_EQ(GetMapLabel(7, msQuarter), "1/4");
  EXPECT_EQ(GetMapLabel(fcMalas, 9), " マラス ");
}

TEST(MapTypeLists, SelectedIndexesMapToTypes) {
  const struct {
    int index;
    TMapType base;
    TMapType target;
  } cases[] = {{-1, mtNormal, mtXRay},
               {0, mtNormal, mtNormal},
               {1, mtNoStatics, mtNoStatics},
               {2, mtXRay, mtXRay},
               {3, mtNormal, mtXRay}};
  for (const auto& c : cases) {
    EXPECT_EQ(BaseMapTypeOfIndex(c.index), c.base) << c.index;
    EXPECT_EQ(TargetMapTypeOfIndex(c.index), c.target) << c.index;
  }
}

class Availability : public ::testing::Test {
 protected:
  void Touch(const std::string& name) { WriteBytes(folder.File(name), {0}); }
  TempFolder folder;
  TMapBoxArray boxes;
};

TEST_F(Availability, OnlyTheIlshenarHalfMapOfTypeNormal) {
  Touch("MAP3687478-2.BMP");
  for (TMapType type = 0; type < kMapTypeCount; ++type) {
    CheckBaseMaps(folder.Path(), type, boxes);
    for (TFacet f = 0; f < kFacetCount; ++f)
      for (TMapScale s = 0; s < kMapScaleCount; ++s)
        EXPECT_EQ(boxes.IsEnabled(f, s), type == mtNormal && f == fcIlshenar && s == msHalf)
            << int(type) << int(f) << int(s);
  }
}

TEST_F(Availability, FoldersAndEmptyFolderEnableNothing) {
  std::filesystem::create_directory(folder.File("MAP29361206-1.BMP"));
  CheckBaseMaps(folder.Path(), mtNormal, boxes);
  EXPECT_FALSE(boxes.IsEnabled(fcFeluccaTrammel, msFull));
  boxes.SetTicked(fcFeluccaTrammel, msFull, true);
  CheckBaseMaps("", mtNormal, boxes);
  EXPECT_FALSE(CheckMakable(boxes));
}

TEST_F(Availability, TickSurvivesDisablingAndCountsAgainWhenEnabled) {
  Touch("MAP5243958-X1.BMP");
  boxes.SetTicked(fcMalas, msFull, true);
  CheckBaseMaps(folder.Path(), mtXRay, boxes);
  EXPECT_TRUE(CheckMakable(boxes));
  CheckBaseMaps(folder.Path(), mtNormal, boxes);
  EXPECT_FALSE(boxes.IsEnabled(fcMalas, msFull));
  EXPECT_TRUE(boxes.IsTicked(fcMalas, msFull));
  EXPECT_FALSE(CheckMakable(boxes));
  CheckBaseMaps(folder.Path(), mtXRay, boxes);
  EXPECT_TRUE(CheckMakable(boxes));
}

TEST_F(Availability, MakableNeedsEnabledAndTickedOnTheSameBox) {
  Touch("MAP2097782-4.BMP");
  CheckBaseMaps(folder.Path(), mtNormal, boxes);
  boxes.SetTicked(fcTokuno, msFull, true);
  EXPECT_FALSE(CheckMakable(boxes));
  boxes.SetTicked(fcTokuno, msQuarter, true);
  EXPECT_TRUE(CheckMakable(boxes));
}
