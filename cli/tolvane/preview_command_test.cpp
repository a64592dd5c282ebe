// The preview command, run in-process on small files made here.

#include <gtest/gtest.h>

#include <sstream>

#include "bigbitmap/big_bitmap.h"
#include "bigbitmap/bmp_test_builder.h"
#include "cli/tolvane/commands.h"
#include "platform/test_support/temp_folder.h"

using namespace bmp_test;
using testing_support::ListFolder;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

namespace {

// An 8-bit file whose pixel (x, y), y from the top, is index (x + 3y) mod 256.
Bytes IndexedFile(std::int32_t width, std::int32_t height) {
  const std::int64_t rowBytes = RowBytesOf(width, 8);
  Bytes pixels(static_cast<std::size_t>(rowBytes * height));
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>((height - 1 - y) * rowBytes + x)] = static_cast<std::uint8_t>(x + 3 * y);
  return BuildBmp({.width = width, .height = height, .colors = RampColors(256), .pixels = pixels});
}

// Blue, green, red of ramp entry i (see RampColors).
void ExpectRampColour(const std::uint8_t* pixel, int index, int x, int y) {
  ASSERT_EQ(pixel[0], static_cast<std::uint8_t>(index)) << x << "," << y;
  ASSERT_EQ(pixel[1], static_cast<std::uint8_t>(2 * index)) << x << "," << y;
  ASSERT_EQ(pixel[2], static_cast<std::uint8_t>(3 * index)) << x << "," << y;
}

TEST(PreviewCommand, SamplesTheImageIntoAProportionalTwentyFourBitPicture) {
  TempFolder folder;
  WriteBytes(folder.File("map.bmp"), IndexedFile(40, 30));
  std::ostringstream out;
  ASSERT_EQ(RunPreview({folder.File("map.bmp"), folder.File("small.bmp"), "--width", "10"}, out), 0);
  EXPECT_NE(out.str().find("(10 x 7, 24 bits)"), std::string::npos) << out.str();

  TBigBitmap preview;
  preview.LoadFromFile(folder.File("small.bmp"));
  ASSERT_EQ(preview.GetPixelFormat(), bbpf24bit);
  ASSERT_EQ(preview.GetWidth(), 10);
  ASSERT_EQ(preview.GetHeight(), 7);  // 30 x 10 / 40
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 10; ++x) ExpectRampColour(preview.GetScanline(y) + 3 * x, x * 40 / 10 + 3 * (y * 30 / 7), x, y);
}

TEST(PreviewCommand, AtTheImageWidthEveryPixelIsKeptAndAThinImageKeepsOneRow) {
  TempFolder folder;
  WriteBytes(folder.File("map.bmp"), IndexedFile(37, 5));
  std::ostringstream out;
  ASSERT_EQ(RunPreview({folder.File("map.bmp"), "--width=37", folder.File("same.bmp")}, out), 0);
  TBigBitmap same;
  same.LoadFromFile(folder.File("same.bmp"));
  ASSERT_EQ(same.GetHeight(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) ExpectRampColour(same.GetScanline(y) + 3 * x, x + 3 * y, x, y);

  WriteBytes(folder.File("thin.bmp"), IndexedFile(1000, 2));
  ASSERT_EQ(RunPreview({folder.File("thin.bmp"), folder.File("line.bmp"), "--width", "9"}, out), 0);
  TBigBitmap line;
  line.LoadFromFile(folder.File("line.bmp"));
  EXPECT_EQ(line.GetWidth(), 9);
  EXPECT_EQ(line.GetHeight(), 1);
}

TEST(PreviewCommand, BadArgumentsAndInputsFailWithoutTouchingTheOutput) {
  TempFolder folder;
  WriteBytes(folder.File("map.bmp"), IndexedFile(8, 8));
  WriteBytes(folder.File("keep.bmp"), Bytes{1, 2, 3});
  WriteBytes(folder.File("bad.bmp"), Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  WriteBytes(folder.File("thin.bmp"), IndexedFile(1000, 2));
  const std::string in = folder.File("map.bmp"), thin = folder.File("thin.bmp"), keep = folder.File("keep.bmp");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{in, keep}, "preview needs --width N"},
      {{in, keep, "--width"}, "--width needs a value"},
      {{in, keep, "--width", "0"}, "--width takes a whole number of pixels from 1 up, not '0'"},
      {{in, keep, "--width", "-4"}, "not '-4'"},
      {{in, keep, "--width", "12px"}, "not '12px'"},
      {{in, keep, "--width", "99999999999"}, "not '99999999999'"},
      {{in, "--width", "5"}, "preview needs an input and an output file"},
      {{in, keep, "--height", "5"}, "unknown option '--height'"},
      {{thin, keep, "--width", "21760"}, "TBigBitmap.SetBitmaps: Too Big Width or Too Many Pixel Bits"},
      {{in, keep, "--width", "21000"}, "preview: a picture 21000 pixels wide would be larger than 1 GiB"},
      {{folder.File("bad.bmp"), keep, "--width", "5"}, "LoadDIBFromStream: File type is invalid"},
      {{folder.File("missing.bmp"), keep, "--width", "5"}, "missing.bmp"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    try {
      RunPreview(c.args, out);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ReadBytes(keep), (Bytes{1, 2, 3}));
  EXPECT_EQ(ListFolder(folder.Path()).size(), 4u);  // no temporary file left
}

}  // namespace
