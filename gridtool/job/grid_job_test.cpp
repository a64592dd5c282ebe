#include "gridtool/job/grid_job.h"

#include <gtest/gtest.h>

TEST(GridGeometry, FirstGridLineForEveryOffsetAndScale) {
  // offset, full, half, quarter
  const int table[][4] = {{-3, 5, 2, 1}, {-2, 6, 3, 1}, {-1, 7, 3, 1}, {0, 0, 0, 0},
                          {1, 1, 0, 0},  {2, 2, 1, 0},  {3, 3, 1, 0},  {4, 4, 2, 1}};
  for (const auto& row : table) {
    EXPECT_EQ(GridPhase(row[0], msFull), row[1]) << row[0];
    EXPECT_EQ(GridPhase(row[0], msHalf), row[2]) << row[0];
    EXPECT_EQ(GridPhase(row[0], msQuarter), row[3]) << row[0];
  }
  EXPECT_EQ(GridSpacing(msFull), 8);
  EXPECT_EQ(GridSpacing(msHalf), 4);
  EXPECT_EQ(GridSpacing(msQuarter), 2);
  EXPECT_EQ(GridSpacing(9), 8);
}

TEST(GridGeometry, BlendByteMixesFourTenthsWhite) {
  const int table[][2] = {{0, 102}, {100, 162}, {128, 178}, {255, 255}, {1, 102}, {2, 103}};
  for (const auto& row : table) EXPECT_EQ(BlendByte(static_cast<std::uint8_t>(row[0])), row[1]) << row[0];
}

TEST(GridGeometry, ProgressPercentOfAMapOf4096Rows) {
  EXPECT_EQ(DrawingPercent(0, 4096), 0);
  EXPECT_EQ(DrawingPercent(39, 4096), 0);
  EXPECT_EQ(DrawingPercent(40, 4096), 1);
  EXPECT_EQ(DrawingPercent(4095, 4096), 100);
}

// The grid pixels of a width x height image, written as plainly as possible.
static bool IsGridPixel(int x, int y, int spacing, int rowPhase, int columnPhase) {
  return y % spacing == rowPhase || x % spacing == columnPhase;
}

TEST(GridGeometry, LightenedPixelsAreExactlyTheGridRowsAndColumns) {
  const int width = 19, height = 11;
  for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
    for (int dy = -3; dy <= 4; ++dy) {
      for (int dx = -3; dx <= 4; dx += 7) {
        const int spacing = GridSpacing(scale), rp = GridPhase(dy, scale), cp = GridPhase(dx, scale);
        const TGridLines lines = TGridLines::For(scale, dy, dx);
        for (int y = 0; y < height; ++y) {
          std::uint8_t row[width * 3];
          for (int i = 0; i < width * 3; ++i) row[i] = static_cast<std::uint8_t>(i * 5);
          LightenGridRow(row, width, y, lines);
          for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
              const std::uint8_t before = static_cast<std::uint8_t>((x * 3 + c) * 5);
              ASSERT_EQ(lines.IsGridPixel(x, y), IsGridPixel(x, y, spacing, rp, cp));
              const std::uint8_t expected = IsGridPixel(x, y, spacing, rp, cp) ? BlendByte(before) : before;
              ASSERT_EQ(row[x * 3 + c], expected)
                  << "scale " << int(scale) << " dy " << dy << " dx " << dx << " x " << x << " y " << y;
            }
          }
        }
      }
    }
  }
}

// The offset that draws the grid where each scale draws it: the README's table, and every result
// puts the grid exactly where the offset itself does.
TEST(GridGeometry, DrawnDeltaIsTheOffsetThatPutsTheGridWhereEachScaleDoes) {
  // offset, full, half, quarter
  const int table[][4] = {{-3, -3, 4, 4}, {-2, -2, -2, 4}, {-1, -1, -2, 4}, {0, 0, 0, 0},
                          {1, 1, 0, 0},   {2, 2, 2, 0},    {3, 3, 2, 0},    {4, 4, 4, 4}};
  for (const auto& row : table) {
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      const int drawn = DrawnDelta(row[0], scale);
      EXPECT_EQ(drawn, row[1 + scale]) << row[0] << " at scale " << int(scale);
      EXPECT_EQ(GridPhase(drawn, scale), GridPhase(row[0], scale)) << row[0] << " at scale " << int(scale);
    }
  }
}
