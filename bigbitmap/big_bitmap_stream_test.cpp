#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "bigbitmap/big_bitmap.h"
#include "bigbitmap/dib_utils.h"
#include "bigbitmap/test_support/bmp_test_builder.h"
#include "platform/os/compiler_warnings.h"
#include "platform/streams/memory_stream.h"
#include "platform/test_support/failing_stream.h"
#include "platform/test_support/temp_folder.h"

using namespace bmp_test;

namespace {

Bytes Saved(const TBigBitmap& bitmap) {
  TMemoryStream stream;
  bitmap.SaveToStream(stream);
  return Bytes(stream.Memory(), stream.Memory() + stream.GetSize());
}

void LoadBytes(TBigBitmap& bitmap, const Bytes& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  stream.SetPosition(0);
  bitmap.LoadFromStream(stream);
}

// Image row y's bytes as the file holds them (bottom-up unless height < 0).
Bytes FileRow(const Bytes& pixels, std::int64_t rowBytes, std::int32_t height, std::int32_t y) {
  const std::int64_t fileRow = height > 0 ? height - 1 - y : y;
  const auto start = pixels.begin() + fileRow * rowBytes;
  return Bytes(start, start + rowBytes);
}

Bytes ImageRow(TBigBitmap& bitmap, std::int32_t y) {
  const std::uint8_t* row = bitmap.GetScanline(y);
  return Bytes(row, row + bitmap.RowBytes());
}

// A built 8-bit file as the writer puts it: resolution 0 and colours used 256.
Bytes AsWritten(Bytes file) {
  // g++ 12 at -O3 takes the built file for an empty one here and reports the fill as out of bounds.
  VARKEL_GCC_WARNING_OFF("-Warray-bounds")
  VARKEL_GCC_WARNING_OFF("-Wstringop-overflow")
  std::fill_n(file.begin() + 14 + 24, 8, std::uint8_t{0});
  VARKEL_GCC_WARNING_ON
  VARKEL_GCC_WARNING_ON
  PutU32(&file[14 + 32], 256);
  return file;
}

struct FormatCase {
  TBBPixelFormat format;
  int bits;
  int colors;
};

class RoundTrip : public testing::TestWithParam<FormatCase> {};

TEST_P(RoundTrip, OddWidthsSaveWithTheWrittenLayoutAndLoadBack) {
  const FormatCase c = GetParam();
  for (const std::int32_t width : {1, 3, 5, 7, 362}) {
    SCOPED_TRACE(width);
    const std::int32_t height = 4;
    const std::int64_t rowBytes = RowBytesOf(width, c.bits);
    const Bytes pixels = PatternPixels(rowBytes, height, width);
    const Bytes file = BuildBmp({.width = width,
                                 .height = height,
                                 .bitCount = static_cast<std::uint16_t>(c.bits),
                                 .colors = RampColors(c.colors),
                                 .pixels = pixels});
    TBigBitmap bitmap;
    LoadBytes(bitmap, file);
    ASSERT_EQ(bitmap.GetWidth(), width);
    EXPECT_EQ(bitmap.GetPixelFormat(), c.format);
    for (std::int32_t y = 0; y < height; ++y) EXPECT_EQ(ImageRow(bitmap, y), FileRow(pixels, rowBytes, height, y));

    const Bytes saved = Saved(bitmap);
    const std::uint32_t offset = 54 + 4 * c.colors;
    ASSERT_EQ(saved.size(), offset + pixels.size());
    EXPECT_EQ(GetU16(&saved[0]), 0x4D42);
    EXPECT_EQ(GetU32(&saved[2]), saved.size());
    EXPECT_EQ(GetU32(&saved[6]), 0u);
    EXPECT_EQ(GetU32(&saved[10]), offset);
    const TBitmapInfoHeader h = ReadInfoHeader(&saved[14]);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, width);
    EXPECT_EQ(h.biHeight, height);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, c.bits);
    EXPECT_EQ(h.biCompression, 0u);
    EXPECT_EQ(h.biSizeImage, 0u);
    EXPECT_EQ(h.biXPelsPerMeter, 0);
    EXPECT_EQ(h.biClrUsed, static_cast<std::uint32_t>(c.colors));
    EXPECT_EQ(h.biClrImportant, 0u);
    EXPECT_EQ(Bytes(saved.begin() + 54, saved.begin() + offset), RampColors(c.colors));
    EXPECT_EQ(Bytes(saved.begin() + offset, saved.end()), pixels);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         testing::Values(FormatCase{bbpf1bit, 1, 2}, FormatCase{bbpf4bit, 4, 16},
                                         FormatCase{bbpf8bit, 8, 256}, FormatCase{bbpf24bit, 24, 0}));

TEST(BigBitmapStream, FullSizeMapSavesAsUoamLayoutAndReloadsByteForByte) {
  const std::int32_t width = 7168, height = 4096;
  const Bytes file =
      BuildBmp({.width = width, .height = height, .colors = RampColors(256), .pixels = PatternPixels(width, height)});
  TBigBitmap bitmap;
  LoadBytes(bitmap, file);
  EXPECT_EQ(bitmap.Bands().size(), 4u);
  const Bytes saved = Saved(bitmap);
  ASSERT_EQ(saved.size(), 29361206u);
  EXPECT_EQ(GetU32(&saved[10]), 1078u);
  EXPECT_TRUE(saved == AsWritten(file));
  // A file whose header fields are those the writer writes comes back byte for byte.
  LoadBytes(bitmap, saved);
  EXPECT_TRUE(Saved(bitmap) == saved);
}

TEST(BigBitmapStream, NewImagesSaveTheirDefaultTablesAndTwentyFourBitsHaveNone) {
  TBigBitmap bitmap;
  bitmap.SetBitmaps(3, 2, bbpf24bit);
  Bytes saved = Saved(bitmap);
  EXPECT_EQ(GetU32(&saved[10]), 54u);
  EXPECT_EQ(saved.size(), 54u + 2 * 12);
  bitmap.SetBitmaps(3, 2, bbpf8bit);
  saved = Saved(bitmap);
  EXPECT_EQ(GetU32(&saved[10]), 1078u);
  EXPECT_EQ(GetU32(&saved[14 + 32]), 256u);
}

// A disk that fills up at any point of a save: every short write raises the write error, and
// what reached the stream is the start of the whole file image.
TEST(BigBitmapStream, StreamThatFillsUpRaisesTheWriteErrorAtAnyPoint) {
  TBigBitmap bitmap;
  bitmap.SetBitmaps(5, 3, bbpf8bit);
  bitmap.GetScanline(2)[4] = 0x77;
  const Bytes whole = Saved(bitmap);
  ASSERT_EQ(whole.size(), 14u + 40 + 1024 + 8 * 3);
  for (std::int64_t capacity : {0, 13, 14, 53, 54, 1077, 1078, 1085, 1101}) {
    SCOPED_TRACE(capacity);
    testing_support::FailingStream stream(capacity);
    EXPECT_THROW(bitmap.SaveToStream(stream), EWriteError);
    ASSERT_LE(stream.GetSize(), capacity);
    EXPECT_TRUE(std::equal(stream.Memory(), stream.Memory() + stream.GetSize(), whole.begin()));
  }
  testing_support::FailingStream roomy(static_cast<std::int64_t>(whole.size()));
  bitmap.SaveToStream(roomy);
  EXPECT_EQ(roomy.GetSize(), static_cast<std::int64_t>(whole.size()));
}

TEST(BigBitmapStream, EmptyBitmapWritesNothingAndLeavesAnEmptyFile) {
  TBigBitmap bitmap;
  EXPECT_TRUE(Saved(bitmap).empty());
  testing_support::TempFolder folder;
  testing_support::WriteBytes(folder.File("old.bmp"), Bytes(100, 1));
  bitmap.SaveToFile(folder.File("old.bmp"));
  EXPECT_TRUE(testing_support::ReadBytes(folder.File("old.bmp")).empty());
}

TEST(BigBitmapStream, TopDownFilesLoadTopRowFirstInEveryBand) {
  const std::int32_t width = 65000, height = 300;  // bands of 129, 129 and 42 rows
  const Bytes pixels = PatternPixels(width, height);
  TBigBitmap bitmap;
  LoadBytes(bitmap, BuildBmp({.width = width, .height = -height, .colors = RampColors(256), .pixels = pixels}));
  ASSERT_EQ(bitmap.Bands().size(), 3u);
  EXPECT_EQ(bitmap.GetHeight(), height);
  for (const std::int32_t y : {0, 128, 129, 258, 299})
    EXPECT_EQ(ImageRow(bitmap, y), FileRow(pixels, width, -height, y)) << y;
  const Bytes saved = Saved(bitmap);
  EXPECT_EQ(ReadInfoHeader(&saved[14]).biHeight, height);
  EXPECT_TRUE(Bytes(saved.begin() + 1078, saved.begin() + 1078 + width) == FileRow(pixels, width, -height, 299));
}

// Stored rows go from the stream straight into the bands: from the image's own start (not the
// stream's), spare bytes behind the rows ignored, and the stream left behind the pixel bytes.
TEST(BigBitmapStream, RowsAreReadFromWhereTheImageStartsAndTheStreamIsLeftBehindItsPixels) {
  const std::int32_t width = 65000, height = 300;  // bands of 129, 129 and 42 rows
  const Bytes pixels = PatternPixels(width, height);
  for (const std::int32_t sign : {1, -1}) {
    SCOPED_TRACE(sign > 0 ? "bottom-up" : "top-down");
    Bytes withSpare = pixels;
    withSpare.insert(withSpare.end(), 7, 0xEE);  // within bfSize, not a row
    const Bytes image =
        BuildBmp({.width = width, .height = sign * height, .colors = RampColors(256), .pixels = withSpare});
    TMemoryStream stream;
    const Bytes before(13, 0xAA), after(5, 0xBB);
    stream.WriteBuffer(before.data(), 13);
    stream.WriteBuffer(image.data(), static_cast<std::int64_t>(image.size()));
    stream.WriteBuffer(after.data(), 5);
    stream.SetPosition(13);
    TBigBitmap bitmap;
    bitmap.LoadFromStream(stream);
    EXPECT_EQ(stream.GetPosition(), 13 + static_cast<std::int64_t>(image.size()));
    ASSERT_EQ(bitmap.Bands().size(), 3u);
    for (const std::int32_t y : {0, 128, 129, 257, 258, 299})
      EXPECT_EQ(ImageRow(bitmap, y), FileRow(pixels, width, sign * height, y)) << y;
  }
}

TEST(BigBitmapStream, BitFieldAndRunLengthFilesLoadConverted) {
  TBigBitmap bitmap;
  LoadBytes(bitmap, BuildBmp({.width = 2, .bitCount = 16, .pixels = {0xFF, 0x7F, 0x21, 0x04}}));
  EXPECT_EQ(bitmap.GetPixelFormat(), bbpf24bit);
  EXPECT_EQ(ImageRow(bitmap, 0), (Bytes{255, 255, 255, 8, 8, 8, 0, 0}));

  LoadBytes(
      bitmap,
      BuildBmp(
          {.width = 1, .bitCount = 32, .compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000}, .pixels = {1, 2, 3, 4}}));
  EXPECT_EQ(ImageRow(bitmap, 0), (Bytes{3, 2, 1, 0}));

  LoadBytes(bitmap, BuildBmp({.width = 3,
                              .height = 2,
                              .bitCount = 8,
                              .compression = 1,
                              .clrUsed = 4,
                              .colors = RampColors(4),
                              .pixels = {3, 1, 0, 0, 2, 2, 0, 1}}));
  EXPECT_EQ(bitmap.GetPixelFormat(), bbpf8bit);
  EXPECT_EQ(ImageRow(bitmap, 1), (Bytes{1, 1, 1, 0}));  // first decoded row is the bottom row
  EXPECT_EQ(ImageRow(bitmap, 0), (Bytes{2, 2, 0, 0}));
  EXPECT_EQ(bitmap.Bands()[0]->ColorCount(), 4);

  LoadBytes(bitmap, BuildBmp({.width = 3,
                              .bitCount = 4,
                              .compression = 2,
                              .clrUsed = 2,
                              .colors = RampColors(2),
                              .pixels = {3, 0x10, 0, 1}}));
  EXPECT_EQ(bitmap.GetPixelFormat(), bbpf4bit);
  EXPECT_EQ(ImageRow(bitmap, 0), (Bytes{0x10, 0x10, 0, 0}));
}

// Every bad file leaves the old image, its format and its palette.
struct BadFileCase {
  const char* name;
  Bytes file;
  std::string error;  // message; "" = platform exception checked by type
};

class BadFiles : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadFiles, AreRefusedAndKeepTheOldImage) {
  const BadFileCase& c = GetParam();
  TBigBitmap bitmap;
  bitmap.SetBitmaps(5, 3, bbpf4bit);
  bitmap.GetScanline(1)[0] = 0x12;
  const TPalette* palette = bitmap.GetPalette();
  int changes = 0;
  bitmap.OnChange = [&](TGraphic&) { ++changes; };
  try {
    LoadBytes(bitmap, c.file);
    ADD_FAILURE() << "loaded";
  } catch (const Exception& e) {
    if (!c.error.empty()) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  EXPECT_EQ(bitmap.GetWidth(), 5);
  EXPECT_EQ(bitmap.GetHeight(), 3);
  EXPECT_EQ(bitmap.GetPixelFormat(), bbpf4bit);
  EXPECT_EQ(bitmap.GetScanline(1)[0], 0x12);
  EXPECT_EQ(bitmap.GetPalette(), palette);
  EXPECT_EQ(changes, 0);
}

Bytes Truncated(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

const Bytes kGood8 = BuildBmp({.width = 3, .height = 2, .colors = RampColors(256), .pixels = Bytes(8, 1)});

INSTANTIATE_TEST_SUITE_P(
    Crafted, BadFiles,
    testing::Values(
        BadFileCase{"not_bm", Bytes{'B', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0},
                    "LoadDIBFromStream: File type is invalid"},
        BadFileCase{"empty", Bytes{}, ""},
        BadFileCase{"header_20", BuildBmp({.headerSize = 20, .pixels = Bytes(4)}), "LoadDIBFromStream: Invalid Bitmap Header Size"},
        BadFileCase{"bit_count_2", BuildBmp({.bitCount = 2, .pixels = Bytes(4)}), "LoadDIBFromStream: Invalid BitCout"},
        BadFileCase{"width_0", BuildBmp({.width = 0, .bitCount = 24, .pixels = Bytes(4)}), "TBigBitmap.LoadFromStream: Invalid Width or Height"},
        BadFileCase{"width_0_16bit_tall", BuildBmp({.width = 0, .height = 2000000000, .bitCount = 16, .pixels = Bytes(4)}),
                    "TBigBitmap.LoadFromStream: Invalid Width or Height"},
        BadFileCase{"width_negative", BuildBmp({.width = -3, .bitCount = 24, .pixels = Bytes(4)}), "TBigBitmap.LoadFromStream: Invalid Width or Height"},
        BadFileCase{"height_0", BuildBmp({.height = 0, .bitCount = 24, .pixels = Bytes(4)}), "TBigBitmap.LoadFromStream: Invalid Width or Height"},
        BadFileCase{"height_int_min", BuildBmp({.height = INT32_MIN, .bitCount = 24, .pixels = Bytes(4)}), "TBigBitmap.LoadFromStream: Invalid Width or Height"},
        BadFileCase{"width_65277", BuildBmp({.width = 65277, .colors = RampColors(256), .pixels = Bytes(65280)}),
                    "TBigBitmap.LoadFromStream: Too Big Width or Too Many Pixel Bits"},
        BadFileCase{"width_21760_16bit", BuildBmp({.width = 21760, .bitCount = 16, .pixels = Bytes(43520)}),
                    "TBigBitmap.LoadFromStream: Too Big Width or Too Many Pixel Bits"},
        BadFileCase{"short_pixels", BuildBmp({.width = 3, .height = 2, .colors = RampColors(256), .pixels = Bytes(7)}),
                    "TBigBitmap.LoadFromStream: Pixel Data is too short"},
        BadFileCase{"huge_height_tiny_file", BuildBmp({.width = 4, .height = 100000000, .bitCount = 24, .pixels = Bytes(12)}),
                    "TBigBitmap.LoadFromStream: Pixel Data is too short"},
        BadFileCase{"jpeg_inside", BuildBmp({.width = 64, .height = 64, .bitCount = 24, .compression = 4, .pixels = Bytes(100)}),
                    "TBigBitmap.LoadFromStream: Pixel Data is too short"},
        BadFileCase{"truncated_pixels", Truncated(kGood8, kGood8.size() - 1), ""},
        BadFileCase{"truncated_palette", Truncated(kGood8, 100), ""},
        BadFileCase{"size_below_offset", [] { BmpSpec s{.bitCount = 24, .pixels = Bytes(4)}; s.bfSize = 20; return BuildBmp(s); }(), "Range check error"},
        // A core header (12 bytes) of a 1 x 1 picture at 16 bits, and its 4 bytes of pixels. Spelt out
        // whole: growing a shorter vector here made g++ 12 at -O3 report false out-of-bounds reads.
        BadFileCase{"core_16_bits",
                    Bytes{'B', 'M', 30, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 16, 0, 0, 0, 0, 0},
                    "TBigBitmap.LoadFromStream: Invalid BitCount"},
        BadFileCase{"zero_mask", BuildBmp({.bitCount = 16, .compression = 3, .masks = {0, 0x3E0, 0x1F}, .pixels = Bytes(4)}),
                    "TBigBitmap.LoadFromStream: Invalid Masks"},
        BadFileCase{"rle8_bad", BuildBmp({.width = 2, .compression = 1, .clrUsed = 2, .colors = RampColors(2), .pixels = {3, 1, 0, 1}}),
                    "Convert8BitRLETo8BitRGB: Bad RLE Data 4"},
        BadFileCase{"rle4_on_8bit", BuildBmp({.width = 2, .compression = 2, .clrUsed = 2, .colors = RampColors(2), .pixels = {0, 1}}),
                    "Convert4BitRLETo4BitRGB: Invalid Bitcount & Compression Combination"},
        // Two faults: the conversion's message comes before the loader's size checks.
        BadFileCase{"rle8_too_wide_with_bad_delta",
                    BuildBmp({.width = 65277, .compression = 1, .clrUsed = 2, .colors = RampColors(2), .pixels = {0, 2, 0, 2}}),
                    "Convert8BitRLETo8BitRGB: Bad RLE Data 2"},
        BadFileCase{"zero_mask_with_short_pixels",
                    BuildBmp({.width = 4, .height = 4, .bitCount = 16, .compression = 3, .masks = {0, 0x3E0, 0x1F}, .pixels = Bytes(2)}),
                    "TBigBitmap.LoadFromStream: Invalid Masks"},
        BadFileCase{"rle8_too_wide", BuildBmp({.width = 65277, .compression = 1, .clrUsed = 2, .colors = RampColors(2), .pixels = {0, 1}}),
                    "TBigBitmap.LoadFromStream: Too Big Width or Too Many Pixel Bits"},
        BadFileCase{"rle8_huge", BuildBmp({.width = 65000, .height = 40000, .compression = 1, .clrUsed = 2, .colors = RampColors(2), .pixels = {0, 1}}),
                    "Convert8BitRLETo8BitRGB: Decoded Image is too large"}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(BigBitmapStream, LoadingReplacesTheImageKeepsDrawModeAndReportsTheChange) {
  TBigBitmap bitmap;
  bitmap.SetBitmaps(9, 9, bbpf24bit);
  bitmap.SetDrawMode(bbdmSampled);
  bitmap.SetPaletteModified(false);
  int changes = 0;
  bitmap.OnChange = [&](TGraphic&) { ++changes; };
  LoadBytes(bitmap, kGood8);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(bitmap.GetPaletteModified());
  EXPECT_EQ(bitmap.GetDrawMode(), bbdmSampled);
  EXPECT_EQ(bitmap.GetPixelFormat(), bbpf8bit);
  ASSERT_NE(bitmap.GetPalette(), nullptr);
  EXPECT_EQ(bitmap.GetPalette()->Entries()[255],
            (TPaletteEntry{static_cast<std::uint8_t>(3 * 255), static_cast<std::uint8_t>(2 * 255), 255, 0}));
}

TEST(BigBitmapStream, FilesLoadAndSaveThroughTheInheritedFileOperations) {
  testing_support::TempFolder folder;
  testing_support::WriteBytes(folder.File("in.bmp"), kGood8);
  TBigBitmap bitmap;
  bitmap.LoadFromFile(folder.File("in.bmp"));
  bitmap.SaveToFile(folder.File("out.bmp"));
  EXPECT_EQ(testing_support::ReadBytes(folder.File("out.bmp")), AsWritten(kGood8));
  EXPECT_THROW(bitmap.LoadFromFile(folder.File("missing.bmp")), EFOpenError);
  EXPECT_EQ(bitmap.GetWidth(), 3);
}

}  // namespace
