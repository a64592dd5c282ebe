// The preview command, run in-process on small files made here.

#include <gtest/gtest.h>

#include <sstream>

#include "bigbitmap/big_bitmap.h"
#include "bigbitmap/test_support/bmp_test_builder.h"
#include "cli/test_support/test_console.h"
#include "cli/tolvane/commands.h"
#include "platform/test_support/temp_folder.h"

using namespace bmp_test;
using testing_support::ListFolder;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

namespace {

struct TPreviewRun {
  int status;
  std::string out, err;
};

TPreviewRun Preview(std::vector<std::string> args) {
  args.insert(args.begin(), "preview");
  cli_testing::TTestConsole console;
  const int status = RunTolvaneCli(args, console.console);
  return {status, console.Out(), console.Err()};
}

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
  const TPreviewRun run = Preview({folder.File("map.bmp"), folder.File("small.bmp"), "--width", "10"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("(10 x 7, 24 bits)"), std::string::npos) << run.out;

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
  ASSERT_EQ(Preview({folder.File("map.bmp"), "--width=37", folder.File("same.bmp")}).status, 0);
  TBigBitmap same;
  same.LoadFromFile(folder.File("same.bmp"));
  ASSERT_EQ(same.GetHeight(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) ExpectRampColour(same.GetScanline(y) + 3 * x, x + 3 * y, x, y);

  WriteBytes(folder.File("thin.bmp"), IndexedFile(1000, 2));
  ASSERT_EQ(Preview({folder.File("thin.bmp"), folder.File("line.bmp"), "--width", "9"}).status, 0);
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
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{in, keep}, 2, "--width is required"},
      {{in, keep, "--width"}, 2, "--width"},
      {{in, keep, "--width", "0"}, 2, "--width: 0 is outside 1..2147483647 pixels"},
      {{in, keep, "--width", "-4"}, 2, "-4 is outside"},
      {{in, keep, "--width", "12px"}, 2, "'12px' is not a whole number of pixels"},
      {{in, keep, "--width", "99999999999"}, 2, "99999999999 is outside"},
      {{in, "--width", "5"}, 2, "OUT is required"},
      {{in, keep, "--width", "5", "--height", "5"}, 2, "unknown option '--height'"},
      {{in, folder.File("keep.jpg"), "--width", "5"}, 2, "does not end in .bmp or .png"},
      {{thin, keep, "--width", "21760"}, 1, "TBigBitmap.SetBitmaps: Too Big Width or Too Many Pixel Bits"},
      {{in, keep, "--width", "21000"}, 1, "preview: a picture 21000 pixels wide would be larger than 1 GiB"},
      {{folder.File("bad.bmp"), keep, "--width", "5"}, 1, "bad.bmp\": LoadDIBFromStream: File type is invalid"},
      {{folder.File("missing.bmp"), keep, "--width", "5"}, 1, "missing.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const TPreviewRun run = Preview(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadBytes(keep), (Bytes{1, 2, 3}));
  EXPECT_EQ(ListFolder(folder.Path()).size(), 4u);  // no temporary file left
}

TEST(PreviewCommand, AnOutputEndingInPngIsAPngPictureAndDashIsStandardOutput) {
  TempFolder folder;
  WriteBytes(folder.File("map.bmp"), IndexedFile(40, 30));
  ASSERT_EQ(Preview({folder.File("map.bmp"), folder.File("look.PNG"), "--width", "10"}).status, 0);
  const Bytes png = ReadBytes(folder.File("look.PNG"));
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  EXPECT_EQ(Bytes(png.begin() + 16, png.begin() + 24), (Bytes{0, 0, 0, 10, 0, 0, 0, 7}));  // IHDR: 10 x 7

  cli_testing::TTestConsole pipe;
  ASSERT_EQ(RunTolvaneCli({"preview", folder.File("map.bmp"), "-", "--width", "10"}, pipe.console), 0);
  EXPECT_EQ(pipe.written.substr(0, 2), "BM");
  EXPECT_EQ(pipe.Out(), "");  // the report goes to standard error
  EXPECT_NE(pipe.Err().find("written to -"), std::string::npos) << pipe.Err();
  cli_testing::TTestConsole terminal(true);
  EXPECT_EQ(RunTolvaneCli({"preview", folder.File("map.bmp"), "-", "--width", "10"}, terminal.console), 2);
  EXPECT_NE(terminal.Err().find("not written to a terminal"), std::string::npos) << terminal.Err();
  EXPECT_EQ(terminal.written, "");
}

}  // namespace
