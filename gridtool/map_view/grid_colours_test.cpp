#include "gridtool/map_view/grid_colours.h"

#include <gtest/gtest.h>

#include "gridtool/job/grid_job.h"

namespace {

TRGBQuad Rgb(int red, int green, int blue) {
  return TRGBQuad{static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(red), 0};
}

}  // namespace

TEST(GridIndexTables, NearestEntryOfTheColourAndOfItsLightenedColour) {
  // 0 black, 1 the lightened black (102, 102, 102), 2 white, 3 black again, 4 a red whose
  // lightened colour (255, 150, 150) lies as near to 5 as to 6.
  const std::vector<TRGBQuad> table = {Rgb(0, 0, 0),     Rgb(102, 102, 102), Rgb(255, 255, 255), Rgb(0, 0, 0),
                                       Rgb(255, 80, 80), Rgb(255, 148, 150), Rgb(255, 150, 148)};
  const TGridIndexTables tables = MakeGridIndexTables(table);
  ASSERT_EQ(BlendByte(80), 150);
  const int plain[] = {0, 1, 2, 0, 4, 5, 6};
  const int grid[] = {1, 5, 2, 1, 5, 5, 6};  // (163, 163, 163) is nearer to 5 than to 1
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(tables.Plain[i], plain[i]) << i;
    EXPECT_EQ(tables.Grid[i], grid[i]) << i;
  }
  // Indexes beyond the table are black in the job's copy.
  for (int i = 7; i < 256; ++i) {
    ASSERT_EQ(tables.Plain[i], 0) << i;
    ASSERT_EQ(tables.Grid[i], 1) << i;
  }
  EXPECT_EQ(WrittenColour(table, tables, 4, true), Rgb(255, 148, 150));
  EXPECT_EQ(WrittenColour(table, tables, 200, false), Rgb(0, 0, 0));
}

TEST(GridIndexTables, EmptyTableWritesIndexZeroShownBlack) {
  const TGridIndexTables tables = MakeGridIndexTables({});
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(tables.Plain[i], 0);
    ASSERT_EQ(tables.Grid[i], 0);
  }
  EXPECT_EQ(WrittenColour({}, tables, 9, true), TRGBQuad{});
  EXPECT_EQ(FullColourTable({}).size(), 256u);
}
