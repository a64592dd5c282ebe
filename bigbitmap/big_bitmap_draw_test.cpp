#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "bigbitmap/big_bitmap.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/palette.h"
#include "platform/os/exceptions.h"

namespace {

// An 8-bit big bitmap whose palette repeats a few colours and whose pixels use every entry.
std::unique_ptr<TBigBitmap> MakeIndexed(std::int32_t width, std::int32_t height) {
  auto bitmap = std::make_unique<TBigBitmap>();
  bitmap->SetPixelFormat(bbpf8bit);
  bitmap->SetWidth(width);
  bitmap->SetHeight(height);
  TLogPalette log;
  log.palVersion = 0x300;
  for (int i = 0; i < 256; ++i) {
    const int c = i < 250 ? i : i - 200;  // entries 250..255 repeat 50..55
    log.palPalEntry.push_back(TPaletteEntry{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(255 - c),
                                            static_cast<std::uint8_t>(c * 7), 0});
  }
  bitmap->SetPalette(CreatePalette(log));
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = bitmap->GetScanline(y);
    for (std::int32_t x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>((x * 3 + y * 5) % 250);
  }
  return bitmap;
}

}  // namespace

TEST(BigBitmapStretchDraw, EqualSizeIsExactBothWaysAcrossBandBoundaries) {
  // 7168-pixel rows give 1170-row 8-bit bands and 390-row 24-bit bands.
  const std::int32_t width = 7168, height = 1300;
  auto indexed = MakeIndexed(width, height);
  ASSERT_EQ(indexed->Bands().size(), 2u);
  TBigBitmap colour;
  colour.SetPixelFormat(bbpf24bit);
  colour.SetWidth(width);
  colour.SetHeight(height);
  ASSERT_EQ(colour.Bands().size(), 4u);
  colour.Canvas().Draw(0, 0, *indexed);

  const TRGBQuad* table = indexed->Bands()[0]->ColorTable();
  for (std::int32_t y = 0; y < height; y += 13) {
    const std::uint8_t* in = indexed->GetScanline(y);
    const std::uint8_t* out = colour.GetScanline(y);
    for (std::int32_t x = 0; x < width; x += 7) {
      const TRGBQuad& e = table[in[x]];
      ASSERT_EQ(out[3 * x], e.rgbBlue) << x << "," << y;
      ASSERT_EQ(out[3 * x + 1], e.rgbGreen);
      ASSERT_EQ(out[3 * x + 2], e.rgbRed);
    }
  }

  auto back = MakeIndexed(width, height);
  for (std::int32_t y = 0; y < height; ++y) std::memset(back->GetScanline(y), 0, width);
  back->Canvas().Draw(0, 0, colour);
  for (std::int32_t y = 0; y < height; ++y) {
    ASSERT_EQ(std::memcmp(back->GetScanline(y), indexed->GetScanline(y), width), 0) << y;
  }
}

TEST(BigBitmapStretchDraw, DrawingAtAnOffsetLandsOnImageRowsInAnyBand) {
  auto source = MakeIndexed(5, 3);
  TBigBitmap target;
  target.SetPixelFormat(bbpf24bit);
  target.SetWidth(7168);
  target.SetHeight(400);  // bands of 390 and 10 rows
  target.Canvas().Draw(2, 388, *source);
  const TRGBQuad* table = source->Bands()[0]->ColorTable();
  for (std::int32_t y = 0; y < 3; ++y) {
    const std::uint8_t* out = target.GetScanline(388 + y);
    for (std::int32_t x = 0; x < 5; ++x) EXPECT_EQ(out[3 * (x + 2)], table[source->GetScanline(y)[x]].rgbBlue);
  }
  EXPECT_EQ(target.GetScanline(387)[6], 255);  // untouched white
}

TEST(BigBitmapStretchDraw, RectanglesBeyondDeviceCoordinatesAreRefusedNotWrapped) {
  TBitmap source;
  source.SetPixelFormat(TPixelFormat::pf24bit);
  source.SetSize(2, 2);
  TBitmap target;
  target.SetPixelFormat(TPixelFormat::pf24bit);
  target.SetSize(4, 4);
  target.Canvas().SetWindowOrg(TPoint{0, 100});
  EXPECT_THROW(target.Canvas().StretchDraw(TRect{0, INT32_MIN, 4, 4}, source), ERangeError);
  target.Canvas().SetWindowOrg(TPoint{-100, 0});
  EXPECT_THROW(target.Canvas().StretchDraw(TRect{0, 0, INT32_MAX, 4}, source), ERangeError);
}
