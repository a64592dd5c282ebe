#include "bigbitmap/big_bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/streams/memory_stream.h"

namespace {

std::string BigErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EBigBitmapError& e) {
    return e.what();
  }
  return "";
}

std::vector<std::int32_t> BandHeights(const TBigBitmap& bitmap) {
  std::vector<std::int32_t> heights;
  for (const auto& band : bitmap.Bands()) heights.push_back(band->GetHeight());
  return heights;
}

// Counts change notifications.
struct ChangeCounter {
  explicit ChangeCounter(TGraphic& graphic) {
    graphic.OnChange = [this](TGraphic&) { ++count; };
  }
  int count = 0;
};

TEST(BigBitmap, NewBitmapIsEmptyEightBitStretchWithoutBands) {
  TBigBitmap bitmap;
  EXPECT_TRUE(bitmap.GetEmpty());
  EXPECT_EQ(bitmap.GetPixelFormat(), bbpf8bit);
  EXPECT_EQ(bitmap.GetDrawMode(), bbdmStretch);
  EXPECT_TRUE(bitmap.Bands().empty());
  EXPECT_EQ(bitmap.GetPalette(), nullptr);
  EXPECT_EQ(BigErrorOf([&] { bitmap.GetScanline(0); }), "TBigBitmap.GetScanline: No Bitomaps");
}

struct GeometryCase {
  std::int32_t width;
  std::int32_t height;
  TBBPixelFormat format;
  std::vector<std::int32_t> bands;
};

class BandGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(BandGeometry, SplitsRowsIntoBandsOfAtMostEightMiB) {
  const GeometryCase& c = GetParam();
  TBigBitmap bitmap;
  bitmap.SetPixelFormat(c.format);
  bitmap.SetWidth(c.width);
  bitmap.SetHeight(c.height);
  EXPECT_EQ(BandHeights(bitmap), c.bands);
  std::int32_t top = 0;
  for (std::size_t i = 0; i < c.bands.size(); ++i) {
    const TBitmap& band = *bitmap.Bands()[i];
    EXPECT_EQ(band.GetWidth(), c.width);
    EXPECT_EQ(band.GetPixelFormat(), BBPixelFormatToPixelFormat(c.format));
    EXPECT_EQ(bitmap.GetScanline(top), bitmap.Bands()[i]->ScanLine(0));
    top += c.bands[i];
  }
  EXPECT_EQ(bitmap.GetScanline(c.height - 1), bitmap.Bands().back()->ScanLine(c.bands.back() - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BandGeometry,
    testing::Values(GeometryCase{7168, 4096, bbpf24bit, {390, 390, 390, 390, 390, 390, 390, 390, 390, 390, 196}},
                    GeometryCase{7168, 4096, bbpf8bit, {1170, 1170, 1170, 586}},
                    GeometryCase{3584, 2048, bbpf8bit, {2048}}, GeometryCase{3584, 2048, bbpf24bit, {780, 780, 488}},
                    GeometryCase{65276, 256, bbpf8bit, {128, 128}},  // exact multiple: last band full
                    GeometryCase{1, 1, bbpf1bit, {1}}, GeometryCase{7, 3, bbpf4bit, {3}}));

TEST(BigBitmap, NewImagesAreWhiteInEveryFormat) {
  struct Case {
    TBBPixelFormat format;
    std::int32_t width;
    std::uint8_t firstByte;  // white as the default colour table matches it
  };
  for (const Case& c :
       {Case{bbpf1bit, 9, 0xFF}, Case{bbpf4bit, 3, 0xFF}, Case{bbpf8bit, 5, 225}, Case{bbpf24bit, 3, 0xFF}}) {
    TBigBitmap bitmap;
    bitmap.SetBitmaps(c.width, 2, c.format);
    for (std::int32_t y = 0; y < 2; ++y) EXPECT_EQ(bitmap.GetScanline(y)[0], c.firstByte) << c.format;
    const TBitmap& band = *bitmap.Bands()[0];
    const int index = c.format == bbpf24bit ? -1 : c.format == bbpf1bit ? 1 : c.format == bbpf4bit ? 15 : 225;
    if (index >= 0) {
      EXPECT_EQ(band.ColorTable()[index], (TRGBQuad{255, 255, 255, 0}));
    }
  }
}

// New bands are written once, by their white fill: the bytes past the last pixel of each row
// stay zero, also where the memory held other bytes before.
TEST(BigBitmap, NewImagesAreWhiteToTheLastPixelAndZeroBeyondWhateverTheMemoryHeld) {
  struct Case {
    TBBPixelFormat format;
    std::int32_t width;
    std::vector<std::uint8_t> row;
  };
  for (const Case& c : {Case{bbpf1bit, 9, {0xFF, 0x80, 0, 0}}, Case{bbpf4bit, 3, {0xFF, 0xF0, 0, 0}},
                        Case{bbpf8bit, 5, {225, 225, 225, 225, 225, 0, 0, 0}},
                        Case{bbpf24bit, 3, {255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0}}}) {
    SCOPED_TRACE(c.format);
    for (int attempt = 0; attempt < 3; ++attempt) {
      {
        TBigBitmap used;
        used.SetBitmaps(c.width, 3, c.format);
        std::memset(used.Bands()[0]->Bits(), 0xA5, static_cast<std::size_t>(used.Bands()[0]->ImageSize()));
      }
      TBigBitmap bitmap;
      bitmap.SetBitmaps(c.width, 3, c.format);
      for (std::int32_t y = 0; y < 3; ++y) {
        const std::uint8_t* row = bitmap.GetScanline(y);
        EXPECT_EQ(std::vector<std::uint8_t>(row, row + bitmap.RowBytes()), c.row) << y;
      }
    }
  }
}

TEST(BigBitmap, SetWidthWithTheSameValueRebuildsAndClearsToWhite) {
  TBigBitmap bitmap;
  bitmap.SetBitmaps(4, 4, bbpf24bit);
  bitmap.GetScanline(2)[0] = 0;
  const TBitmap* before = bitmap.Bands()[0].get();
  bitmap.SetWidth(4);
  EXPECT_NE(bitmap.Bands()[0].get(), before);
  EXPECT_EQ(bitmap.GetScanline(2)[0], 255);
}

TEST(BigBitmap, SizingErrorsChangeNothing) {
  struct Case {
    std::int32_t width;
    std::int32_t height;
    TBBPixelFormat format;
    std::string error;
  };
  const std::string tooBig = "TBigBitmap.SetBitmaps: Too Big Width or Too Many Pixel Bits";
  for (const Case& c :
       {Case{-1, 5, bbpf8bit, "TBigBitmap.SetBitmaps: Negative Width"},
        Case{-1, -1, bbpf8bit, "TBigBitmap.SetBitmaps: Negative Width"},
        Case{5, -1, bbpf8bit, "TBigBitmap.SetBitmaps: Negative Height"}, Case{65277, 1, bbpf8bit, tooBig},
        Case{65277, 0, bbpf8bit, tooBig}, Case{21760, 0, bbpf24bit, tooBig}, Case{0x7FFFFFFF, 1, bbpf24bit, tooBig},
        Case{100, 0, static_cast<TBBPixelFormat>(7), "TBigBitmap.GetPixelBits: Invalid Pixel Format"}}) {
    TBigBitmap bitmap;
    bitmap.SetBitmaps(3, 2, bbpf4bit);
    ChangeCounter changes(bitmap);
    EXPECT_EQ(BigErrorOf([&] { bitmap.SetBitmaps(c.width, c.height, c.format); }), c.error);
    EXPECT_EQ(bitmap.GetWidth(), 3);
    EXPECT_EQ(bitmap.GetHeight(), 2);
    EXPECT_EQ(bitmap.GetPixelFormat(), bbpf4bit);
    EXPECT_EQ(bitmap.Bands().size(), 1u);
    EXPECT_EQ(changes.count, 0);
  }
  TBigBitmap widest;
  widest.SetBitmaps(65276, 1, bbpf8bit);
  EXPECT_EQ(widest.Bands().size(), 1u);
}

TEST(BigBitmap, ZeroSizeRecordsValuesWithoutBands) {
  TBigBitmap bitmap;
  ChangeCounter changes(bitmap);
  bitmap.SetPixelFormat(bbpf24bit);
  bitmap.SetWidth(10);
  EXPECT_TRUE(bitmap.Bands().empty());
  EXPECT_EQ(bitmap.GetWidth(), 10);
  bitmap.SetHeight(3);
  EXPECT_EQ(bitmap.Bands().size(), 1u);
  EXPECT_EQ(changes.count, 3);
  EXPECT_TRUE(bitmap.GetPaletteModified());
}

TEST(BigBitmap, ScanlineIndexOutsideTheImageRaises) {
  TBigBitmap bitmap;
  bitmap.SetBitmaps(3, 5, bbpf8bit);
  for (const std::int32_t y : {5, -1, 0x7FFFFFFF})
    EXPECT_EQ(BigErrorOf([&] { bitmap.GetScanline(y); }), "TBigBitmap.GetScanline: Index is out of Range") << y;
}

// FreeBitmaps keeps the sizes for the caller to set next; until then nothing reads a missing band.
TEST(BigBitmap, AfterFreeBitmapsRowsAndSavesAreRefusedAndDrawingDrawsNothing) {
  TBigBitmap bitmap;
  bitmap.SetBitmaps(5, 3, bbpf8bit);
  bitmap.FreeBitmaps();
  EXPECT_EQ(bitmap.GetWidth(), 5);
  EXPECT_EQ(bitmap.GetHeight(), 3);
  EXPECT_EQ(BigErrorOf([&] { bitmap.GetScanline(0); }), "TBigBitmap.GetScanline: No Bitomaps");

  TMemoryStream stream;
  EXPECT_EQ(BigErrorOf([&] { bitmap.SaveToStream(stream); }), "TBigBitmap.SaveToStream: No Bitmaps");
  EXPECT_EQ(stream.GetSize(), 0);
  std::uint16_t format = 0;
  TGlobalMemory data;
  TPalette palette;
  EXPECT_EQ(BigErrorOf([&] { bitmap.SaveToClipboardFormat(format, data, palette); }),
            "TBigBitmap.SaveToClipboardFormat: No Bitmaps");
  EXPECT_TRUE(data.IsNull());

  TBitmap target;
  target.SetPixelFormat(TPixelFormat::pf24bit);
  target.SetSize(5, 3);
  target.Canvas().FillRect(Rect(0, 0, 5, 3));
  for (const TBBDrawMode mode : {bbdmStretch, bbdmSampled}) {
    bitmap.SetDrawMode(mode);
    target.Canvas().StretchDraw(Rect(0, 0, 5, 3), bitmap);
    EXPECT_EQ(target.ScanLine(1)[0], 255) << int{mode};
  }

  bitmap.SetHeight(2);  // the sizes set again: bands come back
  EXPECT_NE(bitmap.GetScanline(1), nullptr);
}

TEST(BigBitmap, PixelFormatConversionsRefuseUnknownFormats) {
  EXPECT_EQ(BBPixelFormatToPixelFormat(bbpf4bit), TPixelFormat::pf4bit);
  EXPECT_EQ(PixelFormatToBBPixelFormat(TPixelFormat::pf24bit), bbpf24bit);
  EXPECT_EQ(BigErrorOf([] { BBPixelFormatToPixelFormat(static_cast<TBBPixelFormat>(4)); }),
            "BBPixelFormatToPixelFormat: Invalid Pixel Format");
  EXPECT_EQ(BigErrorOf([] { PixelFormatToBBPixelFormat(TPixelFormat::pf32bit); }),
            "PixelFormatToBBPixelFormat: Invalid Pixel Format");
}

TEST(BigBitmap, SetPaletteGivesEveryBandItsOwnCopy) {
  const std::vector<TPaletteEntry> entries = {{10, 20, 30, 0}, {40, 50, 60, 0}};
  TBigBitmap empty;
  ChangeCounter emptyChanges(empty);
  empty.SetPalette(CreatePalette(TLogPalette{0x300, entries}));
  EXPECT_EQ(emptyChanges.count, 1);
  EXPECT_EQ(empty.GetPalette(), nullptr);

  TBigBitmap bitmap;
  bitmap.SetBitmaps(65276, 300, bbpf8bit);  // three bands
  bitmap.SetPalette(CreatePalette(TLogPalette{0x300, entries}));
  ASSERT_NE(bitmap.GetPalette(), nullptr);
  EXPECT_EQ(bitmap.GetPalette(), bitmap.Bands()[0]->GetPalette());
  for (const auto& band : bitmap.Bands()) {
    ASSERT_NE(band->GetPalette(), nullptr);
    EXPECT_EQ(band->GetPalette()->Count(), 2);
    EXPECT_EQ(band->ColorCount(), 2);
    EXPECT_EQ(band->ColorTable()[1], (TRGBQuad{60, 50, 40, 0}));
  }
  EXPECT_NE(bitmap.Bands()[1]->GetPalette(), bitmap.Bands()[2]->GetPalette());
}

// A graphic that writes its own rows into whatever band canvas it is drawn on, as a blit
// would: logical row rect.Top + r lands on device row rect.Top + r - origin, if inside.
class RowStamp : public TGraphic {
 public:
  std::string ClassName() const override { return "TRowStamp"; }
  std::int32_t GetWidth() const override { return 2; }
  std::int32_t GetHeight() const override { return rows; }
  void SetWidth(std::int32_t) override {}
  void SetHeight(std::int32_t) override {}
  bool GetEmpty() const override { return false; }
  void Draw(TCanvas& canvas, const TRect& rect) override {
    ++draws;
    TBitmap& target = canvas.Target();
    for (std::int32_t r = 0; r < rows; ++r) {
      const std::int32_t device = rect.Top + r - canvas.WindowOrg().Y;
      if (device >= 0 && device < target.GetHeight())
        target.ScanLine(device)[rect.Left] = static_cast<std::uint8_t>(r + 1);
    }
  }
  void LoadFromStream(TStream&) override {}
  void SaveToStream(TStream&) const override {}
  std::int32_t rows = 0;
  int draws = 0;
};

TEST(BigBitmapCanvas, DrawAddressesImageRowsAcrossBands) {
  TBigBitmap bitmap;
  bitmap.SetBitmaps(65276, 300, bbpf8bit);  // bands of 128, 128 and 44 rows
  ChangeCounter changes(bitmap);
  RowStamp stamp;
  stamp.rows = 250;
  bitmap.Canvas().Draw(3, 100, stamp);
  EXPECT_EQ(stamp.draws, 3);
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(bitmap.GetScanline(99)[3], 225);  // untouched white
  for (std::int32_t y = 100; y < 300; ++y) ASSERT_EQ(bitmap.GetScanline(y)[3], y - 99) << y;
  for (const auto& band : bitmap.Bands()) EXPECT_EQ(band->Canvas().WindowOrg(), (TPoint{0, 0}));
}

TEST(BigBitmapCanvas, ToolsReachEveryBandAndEmptyBitmapsStillReportAChange) {
  TBigBitmap bitmap;
  bitmap.SetBitmaps(65276, 300, bbpf8bit);
  bitmap.Canvas().Brush().Color = 0x010203;
  bitmap.Canvas().Font().Name = "IPAPGothic";
  bitmap.Canvas().SetCopyMode(0x00EE0086);
  bitmap.Canvas().MoveTo(5, 6);
  for (const auto& band : bitmap.Bands()) {
    EXPECT_EQ(band->Canvas().Brush().Color, 0x010203u);
    EXPECT_EQ(band->Canvas().Font().Name, "IPAPGothic");
    EXPECT_EQ(band->Canvas().CopyMode(), 0x00EE0086u);
    EXPECT_EQ(band->Canvas().PenPos(), (TPoint{5, 6}));
  }
  TBigBitmap empty;
  ChangeCounter changes(empty);
  RowStamp stamp;
  stamp.rows = 1;
  empty.Canvas().Draw(0, 0, stamp);
  EXPECT_EQ(stamp.draws, 0);
  EXPECT_EQ(changes.count, 1);
}

TEST(BigBitmap, AssignCopiesBandsSizesFormatAndDrawMode) {
  TBigBitmap source;
  source.SetBitmaps(5, 3, bbpf4bit);
  source.SetDrawMode(bbdmSampled);
  source.GetScanline(1)[2] = 0x5A;
  TBigBitmap copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.GetWidth(), 5);
  EXPECT_EQ(copy.GetPixelFormat(), bbpf4bit);
  EXPECT_EQ(copy.GetDrawMode(), bbdmSampled);
  EXPECT_EQ(copy.GetScanline(1)[2], 0x5A);
  source.GetScanline(1)[2] = 0;
  EXPECT_EQ(copy.GetScanline(1)[2], 0x5A);
  copy.Assign(&copy);
  EXPECT_EQ(copy.GetScanline(1)[2], 0x5A);

  TBigBitmap emptySource;
  emptySource.SetBitmaps(7, 0, bbpf24bit);
  copy.Assign(&emptySource);
  EXPECT_TRUE(copy.Bands().empty());
  EXPECT_EQ(copy.GetWidth(), 7);
  EXPECT_EQ(copy.GetPixelFormat(), bbpf24bit);

  copy.SetBitmaps(2, 2, bbpf1bit);
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.GetEmpty());
  EXPECT_EQ(copy.GetPixelFormat(), bbpf1bit);
}

TEST(BigBitmap, AssignsToAndFromPlatformBitmapsThroughBmpStreams) {
  TBigBitmap source;
  source.SetBitmaps(7, 3, bbpf8bit);
  source.GetScanline(0)[6] = 42;
  TBitmap bitmap;
  bitmap.Assign(&source);
  ASSERT_EQ(bitmap.GetWidth(), 7);
  EXPECT_EQ(bitmap.GetPixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(bitmap.ScanLine(0)[6], 42);
  EXPECT_EQ(bitmap.ColorCount(), 256);

  bitmap.ScanLine(2)[1] = 9;
  TBigBitmap back;
  back.Assign(&bitmap);
  EXPECT_EQ(back.GetPixelFormat(), bbpf8bit);
  EXPECT_EQ(back.GetScanline(2)[1], 9);
  EXPECT_EQ(back.GetScanline(0)[6], 42);

  TBigBitmap empty;
  bitmap.Assign(&empty);  // an empty stream empties the platform bitmap
  EXPECT_TRUE(bitmap.GetEmpty());
}

TEST(BigBitmap, AssignFromAnUnknownSourceRaisesConversionError) {
  TBigBitmap bitmap;
  RowStamp other;
  try {
    bitmap.Assign(&other);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TRowStamp to a TBigBitmap");
  }
}

TEST(BigBitmap, DrawModeIsStoredUncheckedAndRefusedOnlyWhenDrawing) {
  TBigBitmap bitmap;
  ChangeCounter changes(bitmap);
  bitmap.SetDrawMode(static_cast<TBBDrawMode>(2));
  EXPECT_EQ(changes.count, 1);
  TBitmap target;
  target.SetSize(4, 4);
  bitmap.Draw(target.Canvas(), Rect(0, 0, 4, 4));  // empty: nothing, no error
  bitmap.SetBitmaps(2, 2, bbpf8bit);
  EXPECT_EQ(BigErrorOf([&] { bitmap.Draw(target.Canvas(), Rect(0, 0, 4, 4)); }), "TBigBitmap.Draw: Unknown Mode");
}

}  // namespace
