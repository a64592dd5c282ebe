// The copy mode of a big bitmap's canvas: every raster operation of source and destination,
// in both draw modes, onto 24-bit and 8-bit big bitmaps, against the operation applied by
// hand; pattern operations and unknown codes refused with the destination untouched.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bigbitmap/big_bitmap.h"
#include "platform/graphics/palette.h"
#include "platform/os/exceptions.h"
#include "platform/test_support/raster_ops.h"

namespace {

using testing_support::RefusedCopyModes;
using testing_support::SourceRasterOps;

// A big bitmap of random bytes (padding included); an 8-bit one gets a palette of distinct colours.
std::unique_ptr<TBigBitmap> MakeImage(TBBPixelFormat format, std::int32_t width, std::int32_t height,
                                      std::uint32_t seed) {
  auto image = std::make_unique<TBigBitmap>();
  image->SetPixelFormat(format);
  image->SetWidth(width);
  image->SetHeight(height);
  if (format == bbpf8bit) {
    TLogPalette log;
    for (int i = 0; i < 256; ++i)
      log.palPalEntry.push_back(TPaletteEntry{static_cast<std::uint8_t>(i * 37 + 5), static_cast<std::uint8_t>(255 - i),
                                              static_cast<std::uint8_t>(i * 11 + 128), 0});
    image->SetPalette(CreatePalette(log));
  }
  std::mt19937 random(seed);
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = image->GetScanline(y);
    for (std::int64_t i = 0; i < image->RowBytes(); ++i) row[i] = static_cast<std::uint8_t>(random());
  }
  return image;
}

std::unique_ptr<TBigBitmap> CopyOf(TBigBitmap& image) {
  auto copy = std::make_unique<TBigBitmap>();
  copy->Assign(&image);
  return copy;
}

// Draws source onto dest's canvas with the copy mode: at (0, 0) for an empty rect, else stretched.
void DrawWith(TBigBitmap& dest, TBigBitmap& source, TCopyMode mode, const TRect& rect) {
  dest.Canvas().SetCopyMode(mode);
  if (rect == TRect{})
    dest.Canvas().Draw(0, 0, source);
  else
    dest.Canvas().StretchDraw(rect, source);
}

bool Covers(const TRect& rect, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  const TRect r = rect == TRect{} ? TRect{0, 0, width, height} : rect;
  const bool insideX = r.Width() > 0 ? x >= r.Left && x < r.Right : x > r.Right && x <= r.Left;
  const bool insideY = r.Height() > 0 ? y >= r.Top && y < r.Bottom : y > r.Bottom && y <= r.Top;
  return insideX && insideY;
}

struct TDestinationKind {
  const char* name;
  TBBPixelFormat dest, source;  // 8-bit indexes expanded to colours; colours reduced to indexes
};

TEST(BigBitmapCopyMode, EveryOperationCombinesTheConvertedSourceInBothDrawModes) {
  const TDestinationKind kinds[] = {{"24-bit from 8-bit", bbpf24bit, bbpf8bit},
                                    {"8-bit from 24-bit", bbpf8bit, bbpf24bit}};
  struct Geometry {
    const char* name;
    TRect rect;  // empty: Draw at (0, 0), the source's own size
  };
  const Geometry geometries[] = {{"equal size", {}},
                                 {"stretched", {3, 2, 43, 32}},
                                 {"stretched and mirrored", {45, 37, 4, 3}},
                                 {"stretched and clipped", {-7, -5, 44, 46}}};
  const std::int32_t width = 50, height = 40;
  for (const auto& kind : kinds) {
    auto source = MakeImage(kind.source, width, height, 1);
    auto before = MakeImage(kind.dest, width, height, 2);
    const std::int64_t pixelBytes = std::int64_t{width} * TBigBitmap::GetPixelBits(kind.dest) / 8;
    for (TBBDrawMode mode : {bbdmStretch, bbdmSampled})
      for (const auto& g : geometries) {
        source->SetDrawMode(mode);
        // The source converted to the destination's format: what SRCCOPY draws.
        auto converted = CopyOf(*before);
        DrawWith(*converted, *source, cmSrcCopy, g.rect);
        for (const auto& op : SourceRasterOps()) {
          SCOPED_TRACE(std::string(op.name) + ", " + kind.name + ", " + (mode == bbdmStretch ? "stretch" : "sampled") +
                       " mode, " + g.name);
          auto dest = CopyOf(*before);
          DrawWith(*dest, *source, op.mode, g.rect);
          for (std::int32_t y = 0; y < height; ++y) {
            const std::uint8_t* in = converted->GetScanline(y);
            const std::uint8_t* was = before->GetScanline(y);
            const std::uint8_t* out = dest->GetScanline(y);
            for (std::int64_t i = 0; i < before->RowBytes(); ++i) {
              const auto x = static_cast<std::int32_t>(i * width / pixelBytes);
              const bool drawn = i < pixelBytes && Covers(g.rect, x, y, width, height);
              const std::uint32_t expected = drawn ? op.byHand(in[i], was[i]) & 0xFFu : was[i];
              ASSERT_EQ(out[i], expected) << "byte " << i << " of row " << y;
            }
          }
        }
      }
  }
}

// A destination of several bands (390 and 10 rows) and a source of another band height: each
// destination pixel is combined exactly once (an exclusive or applied twice would undo itself).
TEST(BigBitmapCopyMode, EachPixelIsCombinedOnceAcrossBandsInBothDrawModes) {
  const std::int32_t width = 7168, height = 400;
  auto source = MakeImage(bbpf8bit, width, height, 3);
  auto before = MakeImage(bbpf24bit, width, height, 4);
  ASSERT_EQ(before->Bands().size(), 2u);
  for (TBBDrawMode mode : {bbdmStretch, bbdmSampled}) {
    SCOPED_TRACE(mode == bbdmStretch ? "stretch mode" : "sampled mode");
    source->SetDrawMode(mode);
    auto converted = CopyOf(*before);
    DrawWith(*converted, *source, cmSrcCopy, {});
    auto dest = CopyOf(*before);
    DrawWith(*dest, *source, cmSrcInvert, {});
    for (std::int32_t y = 0; y < height; ++y) {
      const std::uint8_t* in = converted->GetScanline(y);
      const std::uint8_t* was = before->GetScanline(y);
      const std::uint8_t* out = dest->GetScanline(y);
      for (std::int32_t i = 0; i < 3 * width; ++i) ASSERT_EQ(out[i], in[i] ^ was[i]) << "byte " << i << " of row " << y;
    }
  }
}

TEST(BigBitmapCopyMode, PatternOperationsAndUnknownCodesAreRefusedWithTheDestinationUntouched) {
  auto source = MakeImage(bbpf8bit, 30, 20, 5);
  auto before = MakeImage(bbpf24bit, 30, 20, 6);
  for (TBBDrawMode mode : {bbdmStretch, bbdmSampled})
    for (const TCopyMode copyMode : RefusedCopyModes())
      for (const TRect rect : {TRect{}, TRect{29, 19, -3, -2}}) {
        SCOPED_TRACE(testing::Message() << (mode == bbdmStretch ? "stretch" : "sampled") << " mode, code " << copyMode);
        source->SetDrawMode(mode);
        auto dest = CopyOf(*before);
        try {
          DrawWith(*dest, *source, copyMode, rect);
          ADD_FAILURE() << "the copy mode was accepted";
        } catch (const EInvalidGraphic& e) {
          EXPECT_STREQ(e.what(), "StretchBlit: Unsupported copy mode");
        }
        for (std::int32_t y = 0; y < 20; ++y)
          ASSERT_EQ(0, std::memcmp(dest->GetScanline(y), before->GetScanline(y),
                                   static_cast<std::size_t>(before->RowBytes())))
              << "row " << y;
      }
}

}  // namespace
