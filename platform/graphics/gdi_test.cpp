#include "platform/graphics/gdi.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/window_surface.h"
#include "platform/os/exceptions.h"

namespace {

TEST(IntersectRect, IsTrueOnlyForAnOverlapOfAtLeastOnePixel) {
  struct Case {
    TRect a, b;
    bool overlaps;
    TRect result;
  };
  const Case cases[] = {
      {Rect(0, 0, 10, 10), Rect(5, 5, 20, 20), true, Rect(5, 5, 10, 10)},
      {Rect(0, 0, 10, 10), Rect(2, 3, 4, 5), true, Rect(2, 3, 4, 5)},
      {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), false, TRect{}},  // edges touch: right is exclusive
      {Rect(0, 0, 10, 10), Rect(0, 10, 10, 20), false, TRect{}},
      {Rect(0, 0, 10, 10), Rect(3, 3, 3, 8), false, TRect{}},  // empty rectangle
      {Rect(-5, -5, 1, 1), Rect(0, 0, 1, 1), true, Rect(0, 0, 1, 1)},
  };
  for (const Case& c : cases) {
    TRect result{7, 7, 7, 7};
    EXPECT_EQ(IntersectRect(result, c.a, c.b), c.overlaps);
    EXPECT_EQ(result, c.result);
  }
}

TEST(Gdi, ClipBoxPaletteSelectionAndDeviceCaps) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf8bit);
  bitmap.SetSize(20, 10);
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetWindowOrg(TPoint{0, 30});
  EXPECT_EQ(GetClipBox(canvas), Rect(0, 30, 20, 40));

  TPalette palette = CreatePalette(TLogPalette{0x300, {TPaletteEntry{1, 2, 3, 0}}});
  EXPECT_EQ(SelectPalette(canvas, &palette, true), nullptr);
  EXPECT_EQ(RealizePalette(canvas), 0u);
  EXPECT_EQ(SelectPalette(canvas, nullptr, true), &palette);

  EXPECT_EQ(GetDeviceCaps(canvas, BITSPIXEL) * GetDeviceCaps(canvas, PLANES), 32);
  SetStretchBltMode(canvas, HALFTONE);
  EXPECT_EQ(SetStretchBltMode(canvas, COLORONCOLOR), HALFTONE);

  std::vector<TRGBQuad> table(300);
  EXPECT_EQ(GetDIBColorTable(canvas, 0, 300, table.data()), 256);
  EXPECT_EQ(table[255], bitmap.ColorTable()[255]);
  EXPECT_EQ(GetDIBColorTable(canvas, 250, 10, table.data()), 6);
  EXPECT_EQ(table[0], bitmap.ColorTable()[250]);
  bitmap.SetPixelFormat(TPixelFormat::pf24bit);
  EXPECT_EQ(GetDIBColorTable(canvas, 0, 256, table.data()), 0);
}

TEST(Gdi, StretchDIBitsDrawsInLogicalCoordinates) {
  TWindowSurface surface(4, 4);
  surface.Canvas().SetWindowOrg(TPoint{10, 20});
  // A 2 x 1 24-bit picture: red, green.
  std::vector<std::uint8_t> info(40);
  info[0] = 40, info[4] = 2, info[8] = 1, info[12] = 1, info[14] = 24;
  const std::vector<std::uint8_t> bits = {0, 0, 255, 0, 255, 0, 0, 0};
  StretchDIBits(surface.Canvas(), 11, 22, 2, 1, 0, 0, 2, 1, bits, info, DIB_RGB_COLORS, cmSrcCopy);
  EXPECT_EQ(surface.Pixel(1, 2), 0x0000FFu);
  EXPECT_EQ(surface.Pixel(2, 2), 0x00FF00u);
  EXPECT_EQ(surface.Pixel(0, 2), clWhite);
  EXPECT_THROW(StretchDIBits(surface.Canvas(), 0, 0, 2, 1, 0, 0, 2, 1, bits, info, 1, cmSrcCopy), EInvalidGraphic);
  surface.Canvas().SetWindowOrg(TPoint{-2147483647, 0});
  EXPECT_THROW(StretchDIBits(surface.Canvas(), 5, 0, 2, 1, 0, 0, 2, 1, bits, info, DIB_RGB_COLORS, cmSrcCopy),
               ERangeError);
}

TEST(WindowSurface, IsOpaqueWhiteThirtyTwoBitsAndResizes) {
  TWindowSurface surface(3, 2);
  EXPECT_EQ(surface.Bitmap().BitsPerPixel(), 32);
  for (std::int32_t y = 0; y < 2; ++y)
    for (std::int32_t x = 0; x < 3; ++x) {
      EXPECT_EQ(surface.Pixel(x, y), clWhite);
      EXPECT_EQ(surface.Bitmap().ScanLine(y)[4 * x + 3], 0xFF);
    }
  surface.Resize(5, 7);
  EXPECT_EQ(surface.Width(), 5);
  EXPECT_EQ(surface.Height(), 7);
  EXPECT_EQ(surface.Pixel(4, 6), clWhite);
  EXPECT_THROW(surface.Resize(-1, 2), EInvalidGraphic);
  EXPECT_EQ(surface.Width(), 5);
  EXPECT_THROW(surface.Pixel(5, 0), ERangeError);
}

}  // namespace
