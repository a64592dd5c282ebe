#include "platform/graphics/blit.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/graphics/blit_rows.h"
#include "platform/os/exceptions.h"
#include "platform/test_support/raster_ops.h"
#include "platform/test_support/test_image.h"

using testing_support::Quad;
using testing_support::TestImage;

namespace {

// n distinct colours (red = i); the first k entries of any two such tables agree.
std::vector<TRGBQuad> DistinctTable(int n) {
  std::vector<TRGBQuad> table;
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i)
    table.push_back(Quad((i << 16) | (((i * 37) & 0xFF) << 8) | ((i * 101 + 17) & 0xFF)));
  return table;
}

// Fills every pixel with a deterministic value: an index below `indexes`, or for 24 and 32
// bits any colour (`indexes` 0) or one of the first `indexes` colours of DistinctTable.
void FillPattern(TestImage& image, std::uint32_t indexes, std::uint32_t seed) {
  std::mt19937 random(seed);
  const auto colours = DistinctTable(static_cast<int>(indexes));
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      if (image.Surface().BitsPerPixel <= 8) {
        image.SetIndex(x, y, random() % indexes);
      } else if (indexes == 0) {
        image.SetColour(x, y, random() & 0xFFFFFFu);
      } else {
        const TRGBQuad& q = colours[random() % indexes];
        image.SetColour(x, y, (std::uint32_t{q.rgbRed} << 16) | (std::uint32_t{q.rgbGreen} << 8) | q.rgbBlue);
      }
    }
}

void Blit(const TestImage& dest, const TRect& destRect, const TestImage& source, const TRect& sourceRect) {
  StretchBlit(dest.Surface(), destRect, source.Surface(), sourceRect, SurfaceBounds(dest.Surface()), cmSrcCopy);
}

void BlitWhole(const TestImage& dest, const TestImage& source) {
  Blit(dest, SurfaceBounds(dest.Surface()), source, SurfaceBounds(source.Surface()));
}

// Bytes of each row beyond its pixels (padding, and unused bits of the last byte) must keep
// the fill value: the blit must never write past a row's pixels.
void ExpectPaddingUntouched(const TestImage& image, std::uint8_t fill) {
  const auto& s = image.Surface();
  const std::int64_t usedBits = std::int64_t{s.Width} * s.BitsPerPixel;
  for (int y = 0; y < s.Height; ++y) {
    const std::uint8_t* row = s.Row(y);
    if (usedBits % 8 != 0) {
      const std::uint8_t unusedMask = static_cast<std::uint8_t>(0xFFu >> (usedBits % 8));
      EXPECT_EQ(row[usedBits / 8] & unusedMask, fill & unusedMask) << "row " << y;
    }
    for (std::int64_t i = (usedBits + 7) / 8; i < s.Stride; ++i)
      ASSERT_EQ(row[i], fill) << "row " << y << " byte " << i;
  }
}

const int kOddWidths[] = {1, 3, 5, 7, 362};
const int kIndexedDepths[] = {1, 4, 8};
const int kDirectDepths[] = {24, 32};

TEST(StretchBlit, EqualSizeIndexedToColourAndBackIsExact) {
  for (int indexedBits : kIndexedDepths)
    for (int directBits : kDirectDepths)
      for (int width : kOddWidths)
        for (bool bottomUp : {true, false}) {
          SCOPED_TRACE(std::to_string(indexedBits) + " <-> " + std::to_string(directBits) + " bits, width " +
                       std::to_string(width) + (bottomUp ? " bottom-up" : " top-down"));
          const int count = 1 << indexedBits;
          const int height = 4;
          TestImage indexed(width, height, indexedBits, DistinctTable(count), bottomUp, 0xA5);
          FillPattern(indexed, static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(width));
          TestImage direct(width, height, directBits, {}, !bottomUp, 0x5A);
          BlitWhole(direct, indexed);
          for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) ASSERT_EQ(direct.Colour(x, y), indexed.Colour(x, y));
          ExpectPaddingUntouched(direct, 0x5A);

          TestImage back(width, height, indexedBits, indexed.Table(), bottomUp, 0xA5);
          BlitWhole(back, direct);
          EXPECT_EQ(back.Bytes(), indexed.Bytes());
        }
}

TEST(StretchBlit, EqualSizeSameFormatCopiesAreExact) {
  for (int bits : {1, 4, 8, 24, 32})
    for (int width : kOddWidths) {
      SCOPED_TRACE(std::to_string(bits) + " bits, width " + std::to_string(width));
      const int count = bits <= 8 ? 1 << bits : 0;
      TestImage source(width, 3, bits, DistinctTable(count), true, 0x33);
      FillPattern(source, static_cast<std::uint32_t>(count), 7);
      TestImage dest(width, 3, bits, source.Table(), false, 0x33);
      BlitWhole(dest, source);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < width; ++x) ASSERT_EQ(dest.Value(x, y), source.Value(x, y));
      ExpectPaddingUntouched(dest, 0x33);
    }
}

TEST(StretchBlit, ColourToColourAcrossDepthsIsExact) {
  for (int width : kOddWidths) {
    TestImage source(width, 2, 24);
    FillPattern(source, 0, 11);
    TestImage wide(width, 2, 32, {}, true, 0);
    BlitWhole(wide, source);
    TestImage back(width, 2, 24);
    BlitWhole(back, wide);
    EXPECT_EQ(back.Bytes(), source.Bytes());
    // The fourth byte of a window surface pixel is opaque.
    EXPECT_EQ(wide.Surface().Row(0)[3], 0xFF);
  }
}

// Destinations of a megabyte or more are written past the caches, four pixels at a time
// from 16-byte boundaries: every start alignment and run length must still give each pixel
// its colour, opaque, and leave the pixels beside the run alone.
TEST(StretchBlit, LargeWindowSurfacesGetExactPixelsAtEveryAlignment) {
  const int width = 603, height = 437;  // 1.05 MB at 32 bits
  TestImage source(width, height, 8, DistinctTable(256), true, 0);
  FillPattern(source, 256, 5);
  for (int shift = 0; shift < 4; ++shift)
    for (int trim : {0, 1, 2, 3}) {
      SCOPED_TRACE("shift " + std::to_string(shift) + ", trim " + std::to_string(trim));
      TestImage dest(width + 4, height, 32, {}, true, 0x11);
      const int run = width - trim;
      Blit(dest, TRect{shift, 0, shift + run, height}, source, TRect{trim, 0, width, height});
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width + 4; ++x) {
          const bool inside = x >= shift && x < shift + run;
          const std::uint32_t expected = inside ? source.Colour(x - shift + trim, y) : 0x111111u;
          ASSERT_EQ(dest.Colour(x, y), expected) << "at " << x << "," << y;
          ASSERT_EQ(dest.Surface().Row(y)[4 * x + 3], inside ? 0xFF : 0x11) << "at " << x << "," << y;
        }
    }
}

// The streaming kernel against the plain one, for every start alignment of the
// destination and run lengths around its block size.
TEST(StretchBlit, StreamingKernelWritesWhatThePlainKernelWrites) {
  std::vector<std::uint32_t> palette(256);
  for (std::uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | (i * 0x010203u & 0xFFFFFFu);
  std::vector<std::uint8_t> row(200);
  std::mt19937 random(3);
  for (auto& index : row) index = static_cast<std::uint8_t>(random());
  const auto plain = blit_rows::IndexExpander(32, false);
  const auto kernel = blit_rows::IndexExpander(32, false, true);
  for (int destX0 = 0; destX0 < 9; ++destX0)
    for (int n : {0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 33, 100, 190})
      for (int x0 : {0, 5}) {
        SCOPED_TRACE("destX0 " + std::to_string(destX0) + ", n " + std::to_string(n) + ", x0 " + std::to_string(x0));
        std::vector<std::uint8_t> expected(4 * 210, 0x11), actual(4 * 210, 0x11);
        plain(row.data(), x0, nullptr, n, palette.data(), expected.data(), destX0);
        kernel(row.data(), x0, nullptr, n, palette.data(), actual.data(), destX0);
        blit_rows::FinishStreaming();
        ASSERT_EQ(actual, expected);
      }
}

TEST(StretchBlit, IndexesKeptWhenTablesHoldTheSameColoursEvenDuplicated) {
  std::vector<TRGBQuad> table = DistinctTable(256);
  table[200] = table[10];  // a duplicate that a trip through colour would not keep
  TestImage source(9, 2, 8, table);
  for (int x = 0; x < 9; ++x) source.SetIndex(x, 0, x == 4 ? 200 : 10);
  TestImage dest(9, 2, 8, table);
  BlitWhole(dest, source);
  EXPECT_EQ(dest.Index(4, 0), 200u);
  EXPECT_EQ(dest.Index(3, 0), 10u);
}

TEST(StretchBlit, IndexedToIndexedWithOtherTablesGoesThroughColour) {
  const std::vector<TRGBQuad> sourceTable = {Quad(0xFF0000), Quad(0x00FF00), Quad(0x0000F0), Quad(0x101010)};
  // 4-bit destination whose entries lie near, not on, the source colours, in another order.
  const std::vector<TRGBQuad> destTable = {Quad(0x000000), Quad(0x0000FF), Quad(0x00F000), Quad(0xF00000)};
  TestImage source(5, 1, 8, sourceTable);
  const std::uint32_t sourceIndexes[] = {0, 1, 2, 3, 250};  // 250 lies beyond the table: black
  for (int x = 0; x < 5; ++x) source.SetIndex(x, 0, sourceIndexes[x]);
  TestImage dest(5, 1, 4, destTable);
  BlitWhole(dest, source);
  const std::uint32_t expected[] = {3, 2, 1, 0, 0};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(dest.Index(x, 0), expected[x]) << x;
}

// Source 4 x 3 of distinct colours; the destination receives a rectangle of it.
struct TGeometryCase {
  const char* name;
  TRect sourceRect;
  TRect destRect;
  std::vector<std::string> expected;  // destination rows, one letter per source pixel, '.' untouched
};

char Letter(std::uint32_t value) { return value == 0 ? '.' : static_cast<char>('a' + value - 1); }

// Source pixel (x, y) has value 1 + y * 4 + x: letters a..l row by row.
TestImage LetteredSource(int bits) {
  TestImage source(4, 3, bits, DistinctTable(256));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const std::uint32_t value = static_cast<std::uint32_t>(1 + y * 4 + x);
      if (bits <= 8)
        source.SetIndex(x, y, value);
      else
        source.SetColour(x, y, value);
    }
  return source;
}

TEST(StretchBlit, ScalesMirrorsAndTakesPartsOfTheSource) {
  const TGeometryCase cases[] = {
      {"whole, equal size", {0, 0, 4, 3}, {0, 0, 4, 3}, {"abcd", "efgh", "ijkl", "...."}},
      {"part of the source, moved", {1, 1, 3, 3}, {2, 2, 4, 4}, {"....", "....", "..fg", "..jk"}},
      {"doubled", {0, 0, 2, 2}, {0, 0, 4, 4}, {"aabb", "aabb", "eeff", "eeff"}},
      {"enlarged by 2.5 with truncation", {0, 0, 2, 1}, {0, 0, 5, 1}, {"aaabb", ".....", ".....", "....."}},
      {"halved", {0, 0, 4, 3}, {0, 0, 2, 2}, {"ac..", "eg..", "....", "...."}},
      {"shrunk 4 to 3", {0, 0, 4, 1}, {0, 0, 3, 1}, {"abc..", ".....", ".....", "....."}},
      {"mirrored left-right", {0, 0, 4, 1}, {3, 0, -1, 1}, {"dcba", "....", "....", "...."}},
      {"mirrored with the Windows convention", {0, 0, 3, 1}, {3, 0, 0, 1}, {".cba", "....", "....", "...."}},
      {"mirrored top-bottom", {0, 0, 2, 3}, {0, 2, 2, -1}, {"ij..", "ef..", "ab..", "...."}},
      {"mirrored both ways and doubled", {0, 0, 2, 2}, {3, 3, -1, -1}, {"ffee", "ffee", "bbaa", "bbaa"}},
      {"partly outside the destination", {0, 0, 4, 3}, {-2, -1, 2, 2}, {"gh..", "kl..", "....", "...."}},
      {"wholly outside the destination", {0, 0, 4, 3}, {5, 0, 9, 3}, {"....", "....", "....", "...."}},
      {"zero destination width", {0, 0, 4, 3}, {1, 0, 1, 3}, {"....", "....", "....", "...."}},
      {"zero source height", {0, 1, 4, 1}, {0, 0, 4, 3}, {"....", "....", "....", "...."}},
  };
  for (int bits : {8, 24, 32})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(bits) + " bits");
      const TestImage source = LetteredSource(bits);
      const int width = static_cast<int>(c.expected[0].size());
      TestImage dest(width, 4, bits, source.Table());
      Blit(dest, c.destRect, source, c.sourceRect);
      for (int y = 0; y < 4; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) row += Letter(dest.Value(x, y));
        EXPECT_EQ(row, c.expected[static_cast<std::size_t>(y)]) << "row " << y;
      }
    }
}

// Plain reference of nearest-neighbour stretch for one destination pixel.
std::int64_t SourceOf(std::int64_t d, std::int64_t origin, std::int64_t size, std::int64_t sourceStart,
                      std::int64_t sourceSize) {
  const std::int64_t k = size < 0 ? origin - d : d - origin;
  return sourceStart + k * sourceSize / (size < 0 ? -size : size);
}

TEST(StretchBlit, StretchesMatchTheNearestNeighbourRuleAcrossFormats) {
  struct Pair {
    int sourceBits, destBits;
  };
  const Pair pairs[] = {{1, 24}, {4, 32}, {8, 24}, {8, 32},  {8, 8}, {8, 4},
                        {24, 1}, {24, 8}, {32, 8}, {32, 24}, {4, 1}};
  const TRect sourceRects[] = {{0, 0, 37, 23}, {5, 3, 30, 20}, {36, 22, 37, 23}};
  const TRect destRects[] = {{0, 0, 101, 67}, {3, 2, 20, 9}, {90, 60, -5, -2}, {-7, 50, 40, 3}};
  for (const Pair& p : pairs) {
    // Source values are limited to colours that the destination holds, so every drawn
    // pixel must carry exactly the colour of the source pixel that the rule picks.
    const int sourceCount = p.sourceBits <= 8 ? 1 << p.sourceBits : 0;
    const int destCount = p.destBits <= 8 ? 1 << p.destBits : 0;
    const int used = sourceCount == 0 ? destCount : destCount == 0 ? sourceCount : std::min(sourceCount, destCount);
    TestImage source(37, 23, p.sourceBits, DistinctTable(sourceCount));
    FillPattern(source, static_cast<std::uint32_t>(used), 3);
    for (const TRect& s : sourceRects)
      for (const TRect& d : destRects) {
        SCOPED_TRACE(std::to_string(p.sourceBits) + " -> " + std::to_string(p.destBits) + " bits, dest left " +
                     std::to_string(d.Left) + ", source left " + std::to_string(s.Left));
        const std::vector<TRGBQuad> destTable = DistinctTable(destCount);
        TestImage dest(95, 70, p.destBits, destTable);
        const TRect clip{2, 1, 93, 66};
        StretchBlit(dest.Surface(), d, source.Surface(), s, clip, cmSrcCopy);
        for (int y = 0; y < dest.Height(); ++y)
          for (int x = 0; x < dest.Width(); ++x) {
            const bool insideX = d.Width() > 0 ? x >= d.Left && x < d.Right : x > d.Right && x <= d.Left;
            const bool insideY = d.Height() > 0 ? y >= d.Top && y < d.Bottom : y > d.Bottom && y <= d.Top;
            const bool clipped = x < clip.Left || x >= clip.Right || y < clip.Top || y >= clip.Bottom;
            if (!insideX || !insideY || clipped) {
              ASSERT_EQ(dest.Value(x, y), 0u) << x << ", " << y;
              continue;
            }
            const auto sx = static_cast<int>(SourceOf(x, d.Left, d.Width(), s.Left, s.Width()));
            const auto sy = static_cast<int>(SourceOf(y, d.Top, d.Height(), s.Top, s.Height()));
            ASSERT_EQ(dest.Colour(x, y), source.Colour(sx, sy)) << x << ", " << y;
          }
      }
  }
}

TEST(StretchBlit, DrawingIntoBandsEqualsDrawingTheWhole) {
  // A bottom-up picture drawn onto a stack of bands, each band addressed with the rows
  // above it subtracted, as a banded bitmap draws: together they hold the whole picture.
  const int width = 363;
  const int height = 101;
  TestImage source(width, height, 8, DistinctTable(256));
  FillPattern(source, 256, 5);
  const int bandHeights[] = {39, 39, 23};
  int top = 0;
  for (int bandHeight : bandHeights) {
    TestImage band(width, bandHeight, 24);
    StretchBlit(band.Surface(), TRect{0, -top, width, height - top}, source.Surface(), SurfaceBounds(source.Surface()),
                SurfaceBounds(band.Surface()), cmSrcCopy);
    for (int y = 0; y < bandHeight; ++y)
      for (int x = 0; x < width; ++x) ASSERT_EQ(band.Colour(x, y), source.Colour(x, y + top));
    top += bandHeight;
  }
}

TEST(StretchBlit, SourceSharingTheDestinationBlockIsReadBeforeItIsOverwritten) {
  TestImage image(16, 8, 8, DistinctTable(256));
  FillPattern(image, 256, 9);
  const TestImage before = image;
  StretchBlit(image.Surface(), TRect{1, 1, 16, 8}, image.Surface(), TRect{0, 0, 15, 7}, SurfaceBounds(image.Surface()),
              cmSrcCopy);
  for (int y = 1; y < 8; ++y)
    for (int x = 1; x < 16; ++x) ASSERT_EQ(image.Index(x, y), before.Index(x - 1, y - 1));
}

TEST(StretchBlit, RefusesWhatItCannotDraw) {
  TestImage source(4, 4, 8, DistinctTable(256));
  TestImage dest(4, 4, 24);
  const TRect all{0, 0, 4, 4};
  const auto blit = [&](const TPixelSurface& d, const TRect& sourceRect, TCopyMode mode) {
    StretchBlit(d, all, source.Surface(), sourceRect, all, mode);
  };
  EXPECT_THROW(blit(dest.Surface(), TRect{0, 0, 5, 4}, cmSrcCopy), ERangeError);
  EXPECT_THROW(blit(dest.Surface(), TRect{-1, 0, 3, 4}, cmSrcCopy), ERangeError);
  EXPECT_THROW(blit(dest.Surface(), TRect{3, 0, 1, 4}, cmSrcCopy), ERangeError);
  TPixelSurface bad = dest.Surface();
  bad.BitsPerPixel = 16;
  EXPECT_THROW(blit(bad, all, cmSrcCopy), EInvalidGraphic);
  bad = dest.Surface();
  bad.Stride = 11;  // shorter than 4 pixels of 3 bytes
  EXPECT_THROW(blit(bad, all, cmSrcCopy), EInvalidGraphic);
  bad = dest.Surface();
  bad.Bits = nullptr;
  EXPECT_THROW(blit(bad, all, cmSrcCopy), EInvalidGraphic);
}

// Each raster operation against the operation applied by hand to the stored values: the
// source converted to the destination's format (what SRCCOPY draws) and the destination as
// it was, at equal size, stretched and mirrored, and clipped, onto every destination depth.
// Pixels outside the drawn rectangle, row padding and neighbouring packed bits stay as they
// were; a 32-bit pixel stays opaque.
TEST(StretchBlit, RasterOperationsCombineTheConvertedSourceWithTheDestination) {
  struct Pair {
    int sourceBits, destBits;
  };
  const Pair pairs[] = {{24, 1}, {8, 4}, {24, 8}, {8, 8}, {8, 24}, {24, 24}, {8, 32}, {4, 24}};
  struct Geometry {
    const char* name;
    TRect sourceRect, destRect, clip;
  };
  const Geometry geometries[] = {
      {"equal size", {0, 0, 29, 17}, {0, 0, 29, 17}, {0, 0, 37, 23}},
      {"moved and clipped", {0, 0, 29, 17}, {11, 9, 40, 26}, {3, 2, 35, 21}},
      {"stretched", {2, 1, 20, 15}, {1, 1, 36, 23}, {0, 0, 37, 23}},
      {"stretched and mirrored", {0, 0, 29, 17}, {35, 21, 2, -1}, {0, 0, 37, 23}},
  };
  for (const Pair& p : pairs) {
    const int sourceCount = p.sourceBits <= 8 ? 1 << p.sourceBits : 0;
    const int destCount = p.destBits <= 8 ? 1 << p.destBits : 0;
    TestImage source(29, 17, p.sourceBits, DistinctTable(sourceCount));
    FillPattern(source, static_cast<std::uint32_t>(sourceCount), 21);
    TestImage before(37, 23, p.destBits, DistinctTable(destCount), true, 0x5A);
    FillPattern(before, static_cast<std::uint32_t>(destCount), 22);
    const std::uint32_t valueMask = p.destBits >= 24 ? 0xFFFFFFu : (1u << p.destBits) - 1;
    for (const Geometry& g : geometries)
      for (const auto& op : testing_support::SourceRasterOps()) {
        SCOPED_TRACE(std::string(op.name) + ", " + std::to_string(p.sourceBits) + " -> " + std::to_string(p.destBits) +
                     " bits, " + g.name);
        TestImage converted = before;
        StretchBlit(converted.Surface(), g.destRect, source.Surface(), g.sourceRect, g.clip, cmSrcCopy);
        TestImage dest = before;
        StretchBlit(dest.Surface(), g.destRect, source.Surface(), g.sourceRect, g.clip, op.mode);
        const TRect& d = g.destRect;
        for (int y = 0; y < dest.Height(); ++y)
          for (int x = 0; x < dest.Width(); ++x) {
            const bool insideX = d.Width() > 0 ? x >= d.Left && x < d.Right : x > d.Right && x <= d.Left;
            const bool insideY = d.Height() > 0 ? y >= d.Top && y < d.Bottom : y > d.Bottom && y <= d.Top;
            const bool drawn =
                insideX && insideY && x >= g.clip.Left && x < g.clip.Right && y >= g.clip.Top && y < g.clip.Bottom;
            const std::uint32_t expected =
                drawn ? op.byHand(converted.Value(x, y), before.Value(x, y)) & valueMask : before.Value(x, y);
            ASSERT_EQ(dest.Value(x, y), expected) << x << ", " << y;
            if (p.destBits == 32) {
              ASSERT_EQ(dest.Surface().Row(y)[4 * x + 3], drawn ? 0xFF : 0x5A) << x << ", " << y;
            }
          }
        ExpectPaddingUntouched(dest, 0x5A);
      }
  }
}

TEST(StretchBlit, PatternOperationsAndUnknownCodesAreRefusedBeforeAnythingIsDrawn) {
  TestImage source(4, 4, 8, DistinctTable(256));
  FillPattern(source, 256, 1);
  TestImage dest(4, 4, 24, {}, true, 0x77);
  for (const TCopyMode mode : testing_support::RefusedCopyModes()) {
    try {
      StretchBlit(dest.Surface(), TRect{0, 0, 4, 4}, source.Surface(), TRect{0, 0, 4, 4}, TRect{0, 0, 4, 4}, mode);
      ADD_FAILURE() << std::hex << mode << " was accepted";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), "StretchBlit: Unsupported copy mode");
    }
    EXPECT_EQ(dest.Bytes(), std::vector<std::uint8_t>(dest.Bytes().size(), 0x77));
  }
}

}  // namespace
