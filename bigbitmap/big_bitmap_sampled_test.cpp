// TBigBitmap drawing onto window surfaces and other big bitmaps: the sampled mode against a
// plain computation of its sampling rule, mirroring and empty rectangles in both modes,
// and the colour reduction against a brute-force search.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>

#include "bigbitmap/big_bitmap.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/window_surface.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

int BitsOf(TBBPixelFormat format) { return TBigBitmap::GetPixelBits(format); }

// A big bitmap of random pixels; indexed formats get a palette of distinct colours.
std::unique_ptr<TBigBitmap> MakeImage(TBBPixelFormat format, std::int32_t width, std::int32_t height,
                                      std::uint32_t seed = 1) {
  auto image = std::make_unique<TBigBitmap>();
  image->SetPixelFormat(format);
  image->SetWidth(width);
  image->SetHeight(height);
  const int bits = BitsOf(format);
  if (bits <= 8) {
    TLogPalette log;
    for (int i = 0; i < (1 << bits); ++i)
      log.palPalEntry.push_back(TPaletteEntry{static_cast<std::uint8_t>(i * 37 + 5), static_cast<std::uint8_t>(255 - i),
                                              static_cast<std::uint8_t>(i * 11 + 128), 0});
    image->SetPalette(CreatePalette(log));
  }
  std::mt19937 random(seed);
  const std::int64_t rowBytes = image->RowBytes();
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = image->GetScanline(y);
    for (std::int64_t i = 0; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(random());
  }
  return image;
}

// The colour of an image pixel, as 0x00BBGGRR.
TColor SourceColour(TBigBitmap& image, std::int64_t x, std::int64_t y) {
  const std::uint8_t* row = image.GetScanline(static_cast<std::int32_t>(y));
  int index = 0;
  switch (BitsOf(image.GetPixelFormat())) {
    case 1: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
    case 4: index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F; break;
    case 8: index = row[x]; break;
    default: return TColor{row[3 * x + 2]} | TColor{row[3 * x + 1]} << 8 | TColor{row[3 * x]} << 16;
  }
  const TRGBQuad& q = image.Bands()[0]->ColorTable()[index];
  return TColor{q.rgbRed} | TColor{q.rgbGreen} << 8 | TColor{q.rgbBlue} << 16;
}

// The sampling rule in one direction, written out plainly: the source column (or row) shown
// at destination offset k of a destination extent d over an image extent n.
std::int64_t SampledSource(std::int64_t k, std::int64_t d, std::int64_t n, bool vertical) {
  int step = 1;
  if ((vertical ? d > 256 : d >= 256) && n < d) step = 4 * n <= d ? 4 : 2 * n <= d ? 2 : 1;
  const std::int64_t strip = 1024 / step;
  const std::int64_t samples = d / step;
  const std::int64_t tiles = (samples + strip - 1) / strip;
  const std::int64_t tile = std::min(k / 1024, tiles - 1);  // every tile but the last covers 1024 pixels
  const std::int64_t used = std::min(strip, samples - tile * strip);
  const std::int64_t covered = tile == tiles - 1 ? d - tile * 1024 : 1024;
  const std::int64_t sample = tile * strip + (k - tile * 1024) * used / covered;  // replication by StretchDIBits
  return sample * n / samples;
}

// Checks every surface pixel: inside rect (not mirrored) the sampled colour, outside white.
void ExpectSampled(TWindowSurface& surface, TBigBitmap& image, const TRect& rect) {
  const std::int64_t dw = std::int64_t{rect.Right} - rect.Left, dh = std::int64_t{rect.Bottom} - rect.Top;
  for (std::int32_t y = 0; y < surface.Height(); ++y)
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      const std::int64_t k = x - std::int64_t{rect.Left}, j = y - std::int64_t{rect.Top};
      const bool inside = k >= 0 && k < dw && j >= 0 && j < dh;
      const TColor expected = inside ? SourceColour(image, SampledSource(k, dw, image.GetWidth(), false),
                                                    SampledSource(j, dh, image.GetHeight(), true))
                                     : clWhite;
      ASSERT_EQ(surface.Pixel(x, y), expected) << "at " << x << "," << y;
    }
}

bool AllWhite(TWindowSurface& surface) {
  for (std::int32_t y = 0; y < surface.Height(); ++y)
    for (std::int32_t x = 0; x < surface.Width(); ++x)
      if (surface.Pixel(x, y) != clWhite) return false;
  return true;
}

struct SampledCase {
  TBBPixelFormat format;
  std::int32_t width, height, dw, dh;
};

void PrintTo(const SampledCase& c, std::ostream* out) {
  *out << BitsOf(c.format) << " bits " << c.width << "x" << c.height << " into " << c.dw << "x" << c.dh;
}

std::string CaseName(const testing::TestParamInfo<SampledCase>& info) {
  const SampledCase& c = info.param;
  return "Bits" + std::to_string(BitsOf(c.format)) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height) +
         "_into_" + std::to_string(c.dw) + "x" + std::to_string(c.dh);
}

class SampledDraw : public testing::TestWithParam<SampledCase> {};

TEST_P(SampledDraw, MatchesTheSamplingRuleOnAWindowSurface) {
  const SampledCase c = GetParam();
  auto image = MakeImage(c.format, c.width, c.height);
  image->SetDrawMode(bbdmSampled);
  TWindowSurface surface(c.dw + 5, c.dh + 4);
  const TRect rect = Rect(3, 2, 3 + c.dw, 2 + c.dh);
  surface.Canvas().StretchDraw(rect, *image);
  ExpectSampled(surface, *image, rect);
}

INSTANTIATE_TEST_SUITE_P(
    StepsFormatsAndTiles, SampledDraw,
    testing::Values(SampledCase{bbpf8bit, 300, 200, 97, 61},        // shrinking, step 1
                    SampledCase{bbpf8bit, 100, 100, 256, 257},      // steps 2 and 2
                    SampledCase{bbpf4bit, 70, 70, 283, 290},        // steps 4 and 4 with remainders
                    SampledCase{bbpf1bit, 33, 20, 255, 256},        // enlarging below the thresholds
                    SampledCase{bbpf24bit, 3000, 40, 2100, 300},    // three tile columns, step 4 down
                    SampledCase{bbpf8bit, 5, 3, 1030, 700},         // one sample in the last tile column
                    SampledCase{bbpf8bit, 1100, 1300, 1100, 1300},  // equal size: two tiles each way
                    SampledCase{bbpf1bit, 19, 7, 19, 7}, SampledCase{bbpf4bit, 7, 5, 7, 5}),
    CaseName);

TEST(SampledDraw, EqualSizeIsExactAcrossBandsOfTheDestination) {
  auto image = MakeImage(bbpf8bit, 1500, 200, 2);
  image->SetDrawMode(bbdmSampled);
  TBigBitmap target;
  target.SetPixelFormat(bbpf24bit);
  target.SetWidth(7168);
  target.SetHeight(600);  // bands of 390 and 210 rows
  target.Canvas().Draw(5, 300, *image);
  for (std::int32_t y = 0; y < 200; ++y) {
    const std::uint8_t* out = target.GetScanline(300 + y);
    for (std::int32_t x = 0; x < 1500; ++x) {
      const TColor c = SourceColour(*image, x, y);
      ASSERT_EQ(out[3 * (x + 5)], c >> 16) << x << "," << y;
      ASSERT_EQ(out[3 * (x + 5) + 1], (c >> 8) & 0xFF);
      ASSERT_EQ(out[3 * (x + 5) + 2], c & 0xFF);
    }
  }
  EXPECT_EQ(target.GetScanline(299)[15], 255);
  EXPECT_EQ(target.GetScanline(500)[15], 255);
}

TEST(SampledDraw, ABigBitmapDestinationGetsWhatAWindowGets) {
  auto image = MakeImage(bbpf8bit, 300, 200, 3);
  image->SetDrawMode(bbdmSampled);
  const TRect rect = Rect(0, 0, 7000, 500);  // steps 4 and 2; seven tile columns
  TBigBitmap target;
  target.SetPixelFormat(bbpf24bit);
  target.SetWidth(7000);
  target.SetHeight(500);  // bands of 399 and 101 rows
  ASSERT_EQ(target.Bands().size(), 2u);
  target.Canvas().StretchDraw(rect, *image);
  TWindowSurface surface(7000, 500);
  surface.Canvas().StretchDraw(rect, *image);
  for (std::int32_t y = 0; y < 500; ++y) {
    const std::uint8_t* out = target.GetScanline(y);
    for (std::int32_t x = 0; x < 7000; x += 3) {
      const TColor c = surface.Pixel(x, y);
      ASSERT_EQ(TColor{out[3 * x + 2]} | TColor{out[3 * x + 1]} << 8 | TColor{out[3 * x]} << 16, c) << x << "," << y;
    }
  }
}

TEST(SampledDraw, AHugeRectangleDrawsOnlyWhatTheWindowShows) {
  // Four million tile columns, of which the window sees one: drawn at once, not walked.
  auto image = MakeImage(bbpf8bit, 70, 50, 4);
  image->SetDrawMode(bbdmSampled);
  TWindowSurface surface(64, 48);
  const TRect rect = Rect(kMin, kMin, kMax, kMax);
  surface.Canvas().StretchDraw(rect, *image);
  ExpectSampled(surface, *image, rect);
}

TEST(BigBitmapDraw, MirroredRectanglesMirrorTheImageInBothModes) {
  struct Case {
    TBBDrawMode mode;
    TBBPixelFormat format;
    std::int32_t width, height, dw, dh;
  };
  const Case cases[] = {
      {bbdmStretch, bbpf8bit, 50, 40, 120, 90},
      {bbdmStretch, bbpf24bit, 2000, 1500, 500, 375},  // two source bands
      {bbdmSampled, bbpf8bit, 50, 40, 300, 270},
      {bbdmSampled, bbpf24bit, 2000, 1500, 1500, 1100},  // two tiles each way
  };
  for (const Case& c : cases) {
    auto image = MakeImage(c.format, c.width, c.height, 5);
    image->SetDrawMode(c.mode);
    TWindowSurface plain(c.dw + 1, c.dh + 1);
    plain.Canvas().StretchDraw(Rect(0, 0, c.dw, c.dh), *image);
    TWindowSurface mirrored(c.dw + 1, c.dh + 1);
    mirrored.Canvas().StretchDraw(Rect(c.dw, c.dh, 0, 0), *image);  // covers 1 .. dw, 1 .. dh
    for (std::int32_t y = 0; y < c.dh; ++y)
      for (std::int32_t x = 0; x < c.dw; ++x)
        ASSERT_EQ(mirrored.Pixel(c.dw - x, c.dh - y), plain.Pixel(x, y)) << int{c.mode} << " at " << x << "," << y;
    for (std::int32_t i = 0; i <= c.dw; ++i) EXPECT_EQ(mirrored.Pixel(i, 0), clWhite);
  }
}

TEST(BigBitmapDraw, EqualSizeOntoAWindowSurfaceIsExactInBothModes) {
  auto image = MakeImage(bbpf24bit, 3000, 1000, 6);  // bands of 932 and 68 rows
  ASSERT_EQ(image->Bands().size(), 2u);
  for (const TBBDrawMode mode : {bbdmStretch, bbdmSampled}) {
    image->SetDrawMode(mode);
    TWindowSurface surface(3004, 1005);
    surface.Canvas().Draw(2, 3, *image);
    for (std::int32_t y = 0; y < 1005; ++y)
      for (std::int32_t x = 0; x < 3004; ++x) {
        const bool inside = x >= 2 && x < 3002 && y >= 3 && y < 1003;
        ASSERT_EQ(surface.Pixel(x, y), inside ? SourceColour(*image, x - 2, y - 3) : clWhite)
            << int{mode} << " at " << x << "," << y;
      }
  }
}

TEST(BigBitmapDraw, ZeroSizeRectanglesDrawNothingInBothModes) {
  auto image = MakeImage(bbpf8bit, 20, 10);
  for (const TBBDrawMode mode : {bbdmStretch, bbdmSampled}) {
    image->SetDrawMode(mode);
    TWindowSurface surface(30, 30);
    for (const TRect& rect : {Rect(5, 5, 5, 25), Rect(5, 5, 25, 5), Rect(25, 5, 25, 0), Rect(5, 5, 5, 5)})
      surface.Canvas().StretchDraw(rect, *image);
    EXPECT_TRUE(AllWhite(surface)) << int{mode};
  }
}

TEST(BigBitmapDraw, ReductionTakesTheNearestEntryInBothModes) {
  // A palette with duplicate colours, and a 24-bit picture of random colours, some of them
  // exactly palette colours (also duplicated ones), across the 24-bit bitmap's bands.
  TLogPalette log;
  std::mt19937 random(9);
  for (int i = 0; i < 256; ++i) {
    const auto r = static_cast<std::uint8_t>(random()), g = static_cast<std::uint8_t>(random()),
               b = static_cast<std::uint8_t>(random());
    log.palPalEntry.push_back(i >= 200 ? log.palPalEntry[static_cast<std::size_t>(i - 150)]
                                       : TPaletteEntry{r, g, b, 0});
  }
  const std::int32_t width = 2000, height = 1500;  // 24 bits: bands of 1398 and 102 rows
  TBigBitmap colour;
  colour.SetPixelFormat(bbpf24bit);
  colour.SetWidth(width);
  colour.SetHeight(height);
  ASSERT_EQ(colour.Bands().size(), 2u);
  std::vector<TColor> colours(3000);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const TPaletteEntry& e = log.palPalEntry[i % 256];
    colours[i] = i < 512 ? TColor{e.peRed} | TColor{e.peGreen} << 8 | TColor{e.peBlue} << 16 : random() & 0xFFFFFF;
  }
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = colour.GetScanline(y);
    for (std::int32_t x = 0; x < width; ++x) {
      const TColor c = colours[random() % colours.size()];
      row[3 * x] = static_cast<std::uint8_t>(c >> 16);
      row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(c);
    }
  }
  std::map<TColor, int> nearest;  // brute force, once per distinct colour
  for (const TColor c : colours) {
    long best = -1;
    for (int i = 0; i < 256; ++i) {
      const TPaletteEntry& e = log.palPalEntry[static_cast<std::size_t>(i)];
      const long dr = e.peRed - long(c & 0xFF), dg = e.peGreen - long((c >> 8) & 0xFF), db = e.peBlue - long(c >> 16);
      const long d = dr * dr + dg * dg + db * db;
      if (best < 0 || d < best) best = d, nearest[c] = i;
    }
  }

  for (const TBBDrawMode mode : {bbdmStretch, bbdmSampled}) {
    colour.SetDrawMode(mode);
    TBigBitmap indexed;
    indexed.SetWidth(width);
    indexed.SetHeight(height);
    indexed.SetPalette(CreatePalette(log));
    indexed.Canvas().Draw(0, 0, colour);
    for (std::int32_t y = 0; y < height; ++y) {
      const std::uint8_t* in = colour.GetScanline(y);
      const std::uint8_t* out = indexed.GetScanline(y);
      for (std::int32_t x = 0; x < width; ++x) {
        const TColor c = TColor{in[3 * x + 2]} | TColor{in[3 * x + 1]} << 8 | TColor{in[3 * x]} << 16;
        ASSERT_EQ(out[x], nearest[c]) << int{mode} << " at " << x << "," << y;
      }
    }
    const TRGBQuad* table = indexed.Bands()[0]->ColorTable();
    for (int i = 0; i < 256; ++i) {
      const TPaletteEntry& e = log.palPalEntry[static_cast<std::size_t>(i)];
      ASSERT_EQ(table[i], (TRGBQuad{e.peBlue, e.peGreen, e.peRed, 0}));
    }
  }
}

}  // namespace
