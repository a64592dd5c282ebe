#include "platform/graphics/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/graphics/canvas.h"
#include "platform/graphics/default_color_tables.h"
#include "platform/os/exceptions.h"
#include "platform/streams/memory_stream.h"
#include "platform/test_support/temp_folder.h"

namespace {

struct FormatCase {
  TPixelFormat format;
  int bits;
  int colors;
};

class BitmapFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(BitmapFormats, RowsArePaddedAndStoredBottomUp) {
  const FormatCase c = GetParam();
  for (const std::int32_t width : {1, 3, 5, 7, 362}) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(c.format);
    bitmap.SetSize(width, 3);
    const std::int64_t expectedRow = (static_cast<std::int64_t>(width) * c.bits + 31) / 32 * 4;
    EXPECT_EQ(bitmap.BitsPerPixel(), c.bits);
    EXPECT_EQ(bitmap.RowBytes(), expectedRow);
    EXPECT_EQ(bitmap.ImageSize(), expectedRow * 3);
    EXPECT_EQ(bitmap.ScanLine(2), bitmap.Bits());
    EXPECT_EQ(bitmap.ScanLine(0), bitmap.Bits() + 2 * expectedRow);
    EXPECT_EQ(bitmap.ColorCount(), c.colors);
  }
}

TEST_P(BitmapFormats, StreamRoundTripKeepsPixelsAndColours) {
  const FormatCase c = GetParam();
  for (const std::int32_t width : {1, 3, 5, 7, 362}) {
    TBitmap source;
    source.SetPixelFormat(c.format);
    source.SetSize(width, 4);
    for (std::int32_t y = 0; y < 4; ++y)
      for (std::int32_t i = 0; i < source.RowBytes(); ++i)
        source.ScanLine(y)[i] = static_cast<std::uint8_t>(y * 31 + i);
    TMemoryStream stream;
    source.SaveToStream(stream);
    stream.SetPosition(0);
    TBitmap loaded;
    loaded.LoadFromStream(stream);
    ASSERT_EQ(loaded.GetWidth(), width);
    ASSERT_EQ(loaded.GetHeight(), 4);
    EXPECT_EQ(loaded.GetPixelFormat(), c.format);
    EXPECT_EQ(std::memcmp(loaded.Bits(), source.Bits(), static_cast<std::size_t>(source.ImageSize())), 0);
    ASSERT_EQ(loaded.ColorCount(), source.ColorCount());
    for (int i = 0; i < source.ColorCount(); ++i) EXPECT_EQ(loaded.ColorTable()[i], source.ColorTable()[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(All, BitmapFormats,
                         testing::Values(FormatCase{TPixelFormat::pf1bit, 1, 2},
                                         FormatCase{TPixelFormat::pf4bit, 4, 16},
                                         FormatCase{TPixelFormat::pf8bit, 8, 256},
                                         FormatCase{TPixelFormat::pf24bit, 24, 0},
                                         FormatCase{TPixelFormat::pf32bit, 32, 0}));

TEST(Bitmap, SurfaceDescribesTheSameRowsAndColours) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.SetSize(7, 3);
  const TPixelSurface surface = bitmap.Surface();
  EXPECT_EQ(surface.Row(0), bitmap.ScanLine(0));
  EXPECT_EQ(surface.Row(2), bitmap.Bits());
  EXPECT_EQ(surface.Stride, bitmap.RowBytes());
  EXPECT_EQ(surface.BitsPerPixel, 4);
  EXPECT_EQ(surface.ColorTable, bitmap.ColorTable());
  EXPECT_EQ(surface.ColorCount, 16);
}

TEST(Bitmap, ScanLineOutsideTheImageRaises) {
  TBitmap bitmap;
  EXPECT_THROW(bitmap.ScanLine(0), EInvalidGraphic);
  bitmap.SetSize(4, 2);
  EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphic);
  EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphic);
}

TEST(Bitmap, TooLargeOrNegativeSizesAreRefusedAndChangeNothing) {
  TBitmap bitmap;
  bitmap.SetSize(3, 3);
  EXPECT_THROW(bitmap.SetSize(-1, 3), EInvalidGraphic);
  EXPECT_THROW(bitmap.SetSize(0x7FFFFFFF, 0x7FFFFFFF), EInvalidGraphic);
  EXPECT_EQ(bitmap.GetWidth(), 3);
  EXPECT_EQ(bitmap.GetHeight(), 3);
}

TEST(DefaultColorTables, HaveTheDocumentedEntries) {
  EXPECT_EQ(DefaultColorTable(1).size(), 2u);
  EXPECT_EQ(DefaultColorTable(4).size(), 16u);
  ASSERT_EQ(DefaultColorTable(8).size(), 256u);
  EXPECT_TRUE(DefaultColorTable(24).empty());
  EXPECT_EQ(DefaultColorTable(4)[9], (TRGBQuad{0, 0, 255, 0}));  // red
  EXPECT_EQ(DefaultColorTable(8)[10 + 36 * 5 + 6 * 2 + 1], (TRGBQuad{51, 102, 255, 0}));
  EXPECT_EQ(DefaultColorTable(8)[255], (TRGBQuad{255, 255, 255, 0}));
  EXPECT_EQ(DefaultColorTable(8)[226], (TRGBQuad{12, 12, 12, 0}));
}

TEST(Palette, IsMoveOnlyOwnerAndEmptyLogicalPaletteGivesNoPalette) {
  EXPECT_TRUE(CreatePalette(TLogPalette{}).IsNull());
  TPalette palette = CreatePalette(TLogPalette{0x300, {{1, 2, 3, 0}, {4, 5, 6, 0}}});
  ASSERT_EQ(palette.Count(), 2);
  TPalette taken = std::move(palette);
  EXPECT_TRUE(palette.IsNull());  // NOLINT(bugprone-use-after-move): moved-from is the null handle
  TPalette copy = taken.Clone();
  EXPECT_EQ(copy.Entries()[1], (TPaletteEntry{4, 5, 6, 0}));
  EXPECT_NE(copy.Entries().data(), taken.Entries().data());
}

TEST(Bitmap, SetPaletteRebuildsTheColourTableOfIndexedBitmaps) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  std::vector<TPaletteEntry> entries(20, TPaletteEntry{10, 20, 30, 0});
  bitmap.SetPalette(CreatePalette(TLogPalette{0x300, entries}));
  EXPECT_EQ(bitmap.ColorCount(), 16);  // at most 2^bits entries
  EXPECT_EQ(bitmap.ColorTable()[3], (TRGBQuad{30, 20, 10, 0}));
  ASSERT_NE(bitmap.GetPalette(), nullptr);
  EXPECT_EQ(bitmap.GetPalette()->Count(), 20);
  EXPECT_TRUE(bitmap.GetPaletteModified());

  TBitmap rgb;
  rgb.SetPalette(CreatePalette(TLogPalette{0x300, entries}));
  EXPECT_EQ(rgb.ColorCount(), 0);
}

TEST(Bitmap, AssignCopiesEverythingIntoIndependentStorage) {
  TBitmap source;
  source.SetPixelFormat(TPixelFormat::pf8bit);
  source.SetSize(5, 2);
  source.ScanLine(0)[4] = 77;
  TBitmap copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.GetPixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(copy.ScanLine(0)[4], 77);
  source.ScanLine(0)[4] = 1;
  EXPECT_EQ(copy.ScanLine(0)[4], 77);
  ASSERT_NE(copy.GetPalette(), nullptr);
  EXPECT_NE(copy.GetPalette(), source.GetPalette());
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.GetEmpty());
}

class OtherGraphic : public TGraphic {
 public:
  std::string ClassName() const override { return "TOther"; }
  std::int32_t GetWidth() const override { return width; }
  std::int32_t GetHeight() const override { return height; }
  void SetWidth(std::int32_t w) override { width = w; }
  void SetHeight(std::int32_t h) override { height = h; }
  bool GetEmpty() const override { return width == 0 || height == 0; }
  void Draw(TCanvas& canvas, const TRect& rect) override {
    drawnOn = &canvas;
    drawnRect = rect;
    ++draws;
  }
  void LoadFromStream(TStream&) override {}
  void SaveToStream(TStream&) const override {}

  std::int32_t width = 0;
  std::int32_t height = 0;
  TCanvas* drawnOn = nullptr;
  TRect drawnRect;
  int draws = 0;
};

TEST(Bitmap, AssignFromAnUnknownGraphicRaisesConversionError) {
  TBitmap bitmap;
  OtherGraphic other;
  try {
    bitmap.Assign(&other);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TOther to a TBitmap");
  }
}

TEST(Graphic, ChangedSetsModifiedAndFiresOnChange) {
  TBitmap bitmap;
  int calls = 0;
  bitmap.OnChange = [&](TGraphic& sender) {
    EXPECT_EQ(&sender, &bitmap);
    ++calls;
  };
  bitmap.SetSize(2, 2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(bitmap.GetModified());
  bitmap.SetModified(false);
  EXPECT_FALSE(bitmap.GetModified());
  EXPECT_EQ(calls, 1);
}

TEST(Bitmap, LoadingAnEmptyStreamGivesAnEmptyBitmapAndBadStreamsKeepTheOldImage) {
  TBitmap bitmap;
  bitmap.SetSize(3, 3);
  TMemoryStream empty;
  bitmap.LoadFromStream(empty);
  EXPECT_TRUE(bitmap.GetEmpty());

  bitmap.SetSize(3, 3);
  TBitmap source;
  source.SetSize(100, 100);
  TMemoryStream truncated;
  source.SaveToStream(truncated);
  truncated.SetSize(truncated.GetSize() - 1);
  truncated.SetPosition(0);
  EXPECT_THROW(bitmap.LoadFromStream(truncated), EReadError);
  EXPECT_EQ(bitmap.GetWidth(), 3);

  TMemoryStream notBmp;
  notBmp.WriteBuffer("XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 60);
  notBmp.SetPosition(0);
  EXPECT_THROW(bitmap.LoadFromStream(notBmp), EInvalidGraphic);
}

TEST(Graphic, FilesAreWrittenAndReadBack) {
  testing_support::TempFolder folder;
  TBitmap source;
  source.SetPixelFormat(TPixelFormat::pf8bit);
  source.SetSize(7, 3);
  source.ScanLine(1)[6] = 200;
  source.SaveToFile(folder.File("a.bmp"));
  TBitmap loaded;
  loaded.LoadFromFile(folder.File("a.bmp"));
  EXPECT_EQ(loaded.ScanLine(1)[6], 200);
  EXPECT_THROW(loaded.LoadFromFile(folder.File("missing.bmp")), EFOpenError);
  EXPECT_THROW(source.SaveToFile(folder.File("no/such/folder.bmp")), EFCreateError);
}

TEST(Canvas, FillRectHonoursWindowOriginClipsAndPicksTheNearestEntry) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf4bit);
  bitmap.SetSize(5, 4);
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetWindowOrg(TPoint{0, 2});
  EXPECT_EQ(canvas.ClipBox(), Rect(0, 2, 5, 6));
  canvas.Brush().Color = 0x0000F0;         // nearly pure red -> entry 9
  canvas.FillRect(Rect(3, -10, 100, 3));   // logical row 2 = device row 0
  EXPECT_EQ(bitmap.ScanLine(0)[1], 0x09);  // pixels 2 (untouched, 0) and 3 (9)
  EXPECT_EQ(bitmap.ScanLine(0)[2], 0x90);  // pixel 4 = 9, padding nibble untouched
  EXPECT_EQ(bitmap.ScanLine(1)[1], 0x00);

  TBitmap rgb;
  rgb.SetSize(3, 2);
  rgb.Canvas().FillRect(Rect(0, 0, 3, 2));
  for (std::int32_t y = 0; y < 2; ++y)
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rgb.ScanLine(y)[i], 255);
  rgb.Canvas().Brush().Style = TBrushStyle::bsClear;
  rgb.Canvas().Brush().Color = clBlack;
  rgb.Canvas().FillRect(Rect(0, 0, 3, 2));
  EXPECT_EQ(rgb.ScanLine(0)[0], 255);
}

TEST(Canvas, NearestColourPrefersTheLowestIndexOnTies) {
  const TRGBQuad table[] = {{0, 0, 10, 0}, {0, 0, 20, 0}, {0, 0, 20, 0}};
  EXPECT_EQ(NearestColorIndex(table, 3, 0x000014), 1);
  EXPECT_EQ(NearestColorIndex(table, 3, 0x00000F), 0);  // 15: equally near to 10 and 20
  EXPECT_EQ(NearestColorIndex(nullptr, 0, 0x00000F), 0);
}

TEST(Canvas, DrawAndStretchDrawCallTheGraphicWithTheRectangle) {
  TBitmap target;
  target.SetSize(10, 10);
  TCanvas& canvas = target.Canvas();
  OtherGraphic graphic;
  canvas.Draw(1, 2, graphic);
  EXPECT_EQ(graphic.draws, 0);  // empty graphics are not drawn
  graphic.width = 4;
  graphic.height = 3;
  canvas.Brush().Color = 0x123456;
  canvas.Draw(1, 2, graphic);
  EXPECT_EQ(graphic.drawnOn, &canvas);
  EXPECT_EQ(graphic.drawnRect, Rect(1, 2, 5, 5));
  EXPECT_EQ(canvas.BackgroundColor(), 0x123456u);
  canvas.StretchDraw(Rect(9, 9, 0, 0), graphic);
  EXPECT_EQ(graphic.drawnRect, Rect(9, 9, 0, 0));
}

}  // namespace
