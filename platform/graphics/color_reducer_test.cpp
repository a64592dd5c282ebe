#include "platform/graphics/color_reducer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/graphics/blit.h"
#include "platform/test_support/test_image.h"

using testing_support::Quad;
using testing_support::TestImage;

namespace {

// The rule written out plainly: least squared RGB distance, first index on ties.
std::uint8_t BruteForceNearest(const std::vector<TRGBQuad>& table, std::uint32_t colour) {
  const int r = static_cast<int>(colour >> 16 & 0xFF);
  const int g = static_cast<int>(colour >> 8 & 0xFF);
  const int b = static_cast<int>(colour & 0xFF);
  int best = 0;
  int bestDistance = -1;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int dr = r - table[i].rgbRed, dg = g - table[i].rgbGreen, db = b - table[i].rgbBlue;
    const int d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::uint32_t Packed(const TRGBQuad& q) {
  return (std::uint32_t{q.rgbRed} << 16) | (std::uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
}

// A map-like palette: random colours, a run of greys, and duplicated entries (as map
// palettes have), including a duplicate that comes before its twin.
std::vector<TRGBQuad> PaletteWithDuplicates() {
  std::mt19937 random(1234);
  std::vector<TRGBQuad> table(256);
  for (auto& q : table) q = Quad(random() & 0xFFFFFF);
  for (int i = 0; i < 16; ++i) table[static_cast<std::size_t>(100 + i)] = Quad(0x101010u * i);
  for (int i = 0; i < 20; ++i) table[static_cast<std::size_t>(200 + i)] = table[static_cast<std::size_t>(10 + 3 * i)];
  table[5] = table[250];
  return table;
}

std::uint8_t BlendByte(std::uint8_t v) { return static_cast<std::uint8_t>((v * 6u + 255u * 4u) / 10u); }

std::uint32_t Lightened(std::uint32_t c) {
  return (std::uint32_t{BlendByte(static_cast<std::uint8_t>(c >> 16))} << 16) |
         (std::uint32_t{BlendByte(static_cast<std::uint8_t>(c >> 8))} << 8) | BlendByte(static_cast<std::uint8_t>(c));
}

TEST(ColorReducer, ReductionOfAMapMatchesABruteForceSearch) {
  // A 24-bit picture of palette colours, their lightened grid colours and random colours,
  // reduced into an 8-bit picture through the blit.
  const auto table = PaletteWithDuplicates();
  const int width = 362, height = 40;
  TestImage colours(width, height, 24);
  std::mt19937 random(99);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t palette = Packed(table[random() % 256]);
      const std::uint32_t kind = random() % 4;
      colours.SetColour(x, y, kind == 0 ? Lightened(palette) : kind == 1 ? random() & 0xFFFFFF : palette);
    }
  TestImage indexed(width, height, 8, table);
  TColorReducer reducer;
  StretchBlit(indexed.Surface(), SurfaceBounds(indexed.Surface()), colours.Surface(), SurfaceBounds(colours.Surface()),
              SurfaceBounds(indexed.Surface()), cmSrcCopy, &reducer);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(indexed.Index(x, y), BruteForceNearest(table, colours.Colour(x, y))) << x << ", " << y;
  EXPECT_EQ(reducer.ReducedPixels(), static_cast<std::uint64_t>(width) * height);
  EXPECT_LT(reducer.FullSearches(), reducer.ReducedPixels());
}

TEST(ColorReducer, ExactColoursMapToTheFirstEntryOfThatColour) {
  const auto table = PaletteWithDuplicates();
  TColorReducer reducer(table);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const TRGBQuad& q = table[i];
    const std::uint8_t index = reducer.NearestIndex(q.rgbRed, q.rgbGreen, q.rgbBlue);
    EXPECT_EQ(Packed(table[index]), Packed(q)) << i;
    EXPECT_LE(index, i);
  }
  EXPECT_EQ(reducer.NearestIndex(table[250].rgbRed, table[250].rgbGreen, table[250].rgbBlue), 5);
}

TEST(ColorReducer, TiesGoToTheLowestIndex) {
  std::vector<TRGBQuad> table = {Quad(0xFFFFFF), Quad(0x0A0000), Quad(0x000000), Quad(0x000A00)};
  TColorReducer reducer(table);
  EXPECT_EQ(reducer.NearestIndex(5, 0, 0), 1);  // 1 and 2 equally near
  EXPECT_EQ(reducer.NearestIndex(0, 5, 0), 2);  // 2 and 3 equally near
  EXPECT_EQ(reducer.NearestIndex(5, 5, 0), 1);  // 1, 2 and 3 equally near
  // A search without the memo answers alike.
  const TColorReducer searcher(table);
  EXPECT_EQ(searcher.SearchIndex(5, 0, 0), 1);
  EXPECT_EQ(searcher.SearchIndex(0, 5, 0), 2);
  EXPECT_EQ(searcher.SearchIndex(5, 5, 0), 1);
}

TEST(ColorReducer, RemembersPerTableAndForgetsWhenTheColoursChange) {
  std::vector<TRGBQuad> table = {Quad(0x000000), Quad(0xFFFFFF)};
  TColorReducer reducer(table);
  const std::uint32_t row[] = {0x202020, 0xE0E0E0, 0x202020, 0xE0E0E0};
  std::uint8_t out[4];
  reducer.ReduceRow(row, 4, out);
  EXPECT_EQ(reducer.FullSearches(), 2u);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 1);

  // Same colours (another reserved byte): what was learnt still holds.
  table[0].rgbReserved = 7;
  reducer.UseTable(table);
  reducer.ReduceRow(row, 4, out);
  EXPECT_EQ(reducer.FullSearches(), 2u);

  // Other colours: answers follow the new table.
  reducer.UseTable(std::vector<TRGBQuad>{Quad(0xFFFFFF), Quad(0x000000)});
  reducer.ReduceRow(row, 4, out);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(reducer.FullSearches(), 4u);
}

TEST(ColorReducer, AnEmptyTableGivesIndexZero) {
  TColorReducer reducer;
  EXPECT_EQ(reducer.NearestIndex(200, 10, 30), 0);
}

}  // namespace
