#include "bigbitmap/sampled_tiling.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

std::vector<std::pair<int, int>> VisibleTiles(const TSampledTiling& tiling, const TRect& clip) {
  std::vector<std::pair<int, int>> tiles;
  tiling.ForEachVisibleTile(clip, [&](const TSampledTile& t) { tiles.emplace_back(t.Column, t.Row); });
  return tiles;
}

TEST(SampledTiling, StepsFollowThe256AndEnlargementRules) {
  struct Case {
    std::int32_t dw, dh, width, height;
    int c, e;
  };
  const Case cases[] = {
      {255, 10, 10, 10, 1, 1},   // below 256 across: step 1 however large the enlargement
      {256, 10, 128, 10, 2, 1},  // exactly 256 across, twice the width: step 2
      {256, 10, 64, 10, 4, 1},   // four times: step 4
      {256, 10, 65, 10, 2, 1},   // 4 x 65 > 256 but 2 x 65 <= 256
      {256, 10, 129, 10, 1, 1},  // less than twice
      {256, 10, 256, 10, 1, 1},  // no enlargement
      {256, 10, 300, 10, 1, 1},  // shrinking
      {10, 256, 10, 64, 1, 1},   // exactly 256 down is still step 1
      {10, 256, 10, 128, 1, 1},       {10, 257, 10, 64, 1, 4},  // more than 256 down takes the rules
      {10, 257, 10, 128, 1, 2},       {10, 257, 10, 129, 1, 1},
      {4000, 3000, 1000, 1000, 4, 2}, {-4000, 3000, 1000, 1000, 4, 2},  // mirrored: the extent counts
  };
  for (const Case& c : cases) {
    const TSampledTiling tiling(Rect(0, 0, c.dw, c.dh), c.width, c.height);
    EXPECT_EQ(tiling.StepX(), c.c) << c.dw << " over " << c.width;
    EXPECT_EQ(tiling.StepY(), c.e) << c.dh << " over " << c.height;
    EXPECT_EQ(tiling.StripWidth(), 1024 / c.c);
    EXPECT_EQ(tiling.StripHeight(), 1024 / c.e);
    EXPECT_EQ(tiling.SamplesX(), std::abs(c.dw) / c.c);
    EXPECT_EQ(tiling.SamplesY(), c.dh / c.e);
  }
}

TEST(SampledTiling, LastTileColumnAndRowTakeTheRestWithTheRemainder) {
  // 1030 across over 100 columns: step 4, strip 256 wide, 257 samples, the last one 6 pixels wide.
  const TSampledTiling tiling(Rect(10, 20, 1040, 2520), 100, 5000);
  ASSERT_EQ(tiling.StepX(), 4);
  ASSERT_EQ(tiling.StepY(), 1);
  EXPECT_EQ(tiling.TileColumns(), 2);
  EXPECT_EQ(tiling.TileRows(), 3);  // 2500 samples: 1024, 1024, 452
  const TSampledTile first = tiling.Tile(0, 0);
  EXPECT_EQ(first.SamplesX, 256);
  EXPECT_EQ(first.SamplesY, 1024);
  EXPECT_EQ(first.X, 10);
  EXPECT_EQ(first.Y, 20);
  EXPECT_EQ(first.Width, 1024);
  EXPECT_EQ(first.Height, 1024);
  const TSampledTile last = tiling.Tile(1, 2);
  EXPECT_EQ(last.FirstSampleX, 256);
  EXPECT_EQ(last.FirstSampleY, 2048);
  EXPECT_EQ(last.SamplesX, 1);
  EXPECT_EQ(last.SamplesY, 452);
  EXPECT_EQ(last.X, 10 + 1024);
  EXPECT_EQ(last.Y, 20 + 2048);
  EXPECT_EQ(last.Width, 6);
  EXPECT_EQ(last.Height, 452);
  EXPECT_EQ(last.Span, Rect(1034, 2068, 1040, 2520));
  EXPECT_EQ(tiling.SourceColumn(256), 256 * 100 / 257);
  EXPECT_EQ(tiling.SourceRow(2499), 2499 * 5000 / 2500);
}

TEST(SampledTiling, MirroredTilesGrowFromTheOriginCornerAndSpanTheWindowsWay) {
  const TSampledTiling tiling(Rect(2000, 1500, 0, 0), 5000, 5000);
  const TSampledTile first = tiling.Tile(0, 0);
  EXPECT_EQ(first.X, 2000);
  EXPECT_EQ(first.Width, -1024);
  EXPECT_EQ(first.Span, Rect(977, 477, 2001, 1501));
  const TSampledTile last = tiling.Tile(1, 1);
  EXPECT_EQ(last.X, 2000 - 1024);
  EXPECT_EQ(last.Y, 1500 - 1024);
  EXPECT_EQ(last.Width, -976);
  EXPECT_EQ(last.Height, -476);
  EXPECT_EQ(last.Span, Rect(1, 1, 977, 477));
}

TEST(SampledTiling, OnlyTilesOverlappingTheClipBoxAreVisitedColumnByColumn) {
  using Tiles = std::vector<std::pair<int, int>>;
  const TSampledTiling tiling(Rect(0, 0, 3000, 3000), 100000, 100000);  // 3 x 3 tiles
  EXPECT_EQ(VisibleTiles(tiling, Rect(0, 0, 3000, 3000)).size(), 9u);
  EXPECT_EQ(VisibleTiles(tiling, Rect(1500, 1500, 1600, 1600)), (Tiles{{1, 1}}));
  EXPECT_EQ(VisibleTiles(tiling, Rect(1000, 0, 1100, 3000)), (Tiles{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
  EXPECT_EQ(VisibleTiles(tiling, Rect(1024, 2048, 1025, 2049)), (Tiles{{1, 2}}));
  EXPECT_EQ(VisibleTiles(tiling, Rect(2999, 0, 5000, 1)), (Tiles{{2, 0}}));
  EXPECT_TRUE(VisibleTiles(tiling, Rect(3000, 0, 4000, 3000)).empty());
  EXPECT_TRUE(VisibleTiles(tiling, Rect(-100, -100, 0, 3000)).empty());

  const TSampledTiling mirrored(Rect(3000, 0, 0, 3000), 100000, 100000);  // covers x 1 .. 3000
  EXPECT_EQ(VisibleTiles(mirrored, Rect(2990, 0, 3001, 10)), (Tiles{{0, 0}}));
  EXPECT_EQ(VisibleTiles(mirrored, Rect(0, 0, 2, 1)), (Tiles{{2, 0}}));
  EXPECT_TRUE(VisibleTiles(mirrored, Rect(0, 0, 1, 3000)).empty());
  EXPECT_TRUE(VisibleTiles(mirrored, Rect(3001, 0, 3100, 3000)).empty());
}

TEST(SampledTiling, AHugeDestinationCostsOnlyItsVisibleTiles) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const TSampledTiling tiling(Rect(kMin, kMin, kMax, kMax), 7168, 4096);
  EXPECT_GT(tiling.TileColumns(), 4000000);
  EXPECT_EQ(VisibleTiles(tiling, Rect(0, 0, 1024, 585)).size(), 1u);
  const auto tiles = VisibleTiles(tiling, Rect(1000, 0, 1100, 585));
  EXPECT_EQ(tiles.size(), 2u);  // x 1000..1099 straddles a tile edge; the rows do not
  const TSampledTiling mirrored(Rect(kMax, kMax, kMin, kMin), 7168, 4096);
  EXPECT_EQ(VisibleTiles(mirrored, Rect(1000, 0, 1100, 585)).size(), 2u);
  for (const auto& [column, row] : tiles) {
    const TSampledTile t = tiling.Tile(column, row);
    EXPECT_LT(t.Span.Left, t.Span.Right);
  }
}

TEST(SampledTiling, AnEmptyDestinationHasNoTiles) {
  for (const TRect& rect : {Rect(5, 5, 5, 100), Rect(5, 5, 100, 5), Rect(0, 0, 0, 0)}) {
    const TSampledTiling tiling(rect, 10, 10);
    EXPECT_TRUE(tiling.IsEmpty());
    EXPECT_TRUE(VisibleTiles(tiling, Rect(-1000, -1000, 1000, 1000)).empty());
  }
}

}  // namespace
