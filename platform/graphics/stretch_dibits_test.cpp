#include "platform/graphics/stretch_dibits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/blit.h"
#include "platform/os/exceptions.h"
#include "platform/test_support/test_image.h"

using testing_support::Quad;
using testing_support::TestImage;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BITMAPINFO: 40-byte header and colour table, as a bitmap would hand it over.
Bytes BitmapInfo(std::int32_t width, std::int32_t height, std::uint16_t bitCount, const std::vector<TRGBQuad>& table,
                 std::uint32_t colorsUsed) {
  Bytes info(40 + 4 * table.size());
  Put32(info, 0, 40);
  Put32(info, 4, static_cast<std::uint32_t>(width));
  Put32(info, 8, static_cast<std::uint32_t>(height));
  info[12] = 1;
  info[14] = static_cast<std::uint8_t>(bitCount);
  Put32(info, 32, colorsUsed);
  Put32(info, 36, colorsUsed);
  for (std::size_t i = 0; i < table.size(); ++i) {
    info[40 + 4 * i] = table[i].rgbBlue;
    info[41 + 4 * i] = table[i].rgbGreen;
    info[42 + 4 * i] = table[i].rgbRed;
  }
  return info;
}

std::vector<TRGBQuad> Greys(int n) {
  std::vector<TRGBQuad> table;
  for (int i = 0; i < n; ++i) table.push_back(Quad(0x010101u * static_cast<std::uint32_t>(i)));
  return table;
}

std::span<const std::uint8_t> BlockOf(const TestImage& image) { return {image.Bytes().data(), image.Bytes().size()}; }

TEST(StretchDIBits, SourceRowsCountFromTheBottomOfABottomUpBitmap) {
  // A 6 x 5 strip of which the top 2 rows and left 3 columns are used, replicated 2 x 2,
  // as the sampled drawing hands its strip over: source (0, Th - sh, sw, sh).
  TestImage strip(6, 5, 8, Greys(256), /*bottomUp=*/true);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) strip.SetIndex(x, y, static_cast<std::uint32_t>(10 * y + x + 1));
  const Bytes info = BitmapInfo(6, 5, 8, strip.Table(), 256);
  TestImage window(8, 5, 32);
  StretchDIBits(window.Surface(), SurfaceBounds(window.Surface()), 1, 0, 6, 4, 0, 5 - 2, 3, 2, BlockOf(strip), info,
                cmSrcCopy);
  for (int y = 0; y < 4; ++y)
    for (int x = 1; x < 7; ++x)
      ASSERT_EQ(window.Colour(x, y), 0x010101u * (10 * (y / 2) + (x - 1) / 2 + 1)) << x << ", " << y;
  EXPECT_EQ(window.Colour(0, 0), 0u);
  EXPECT_EQ(window.Colour(7, 0), 0u);
  EXPECT_EQ(window.Colour(1, 4), 0u);
}

TEST(StretchDIBits, SourceRowsCountFromTheTopOfATopDownBitmapAndMirrorWorks) {
  TestImage bitmap(3, 4, 24, {}, /*bottomUp=*/false);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) bitmap.SetColour(x, y, static_cast<std::uint32_t>(0x100 * y + x + 1));
  const Bytes info = BitmapInfo(3, -4, 24, {}, 0);
  TestImage dest(3, 2, 24);
  // Rows 1 and 2 from the top, mirrored left-right and top-bottom.
  StretchDIBits(dest.Surface(), SurfaceBounds(dest.Surface()), 2, 1, -3, -2, 0, 1, 3, 2, BlockOf(bitmap), info,
                cmSrcCopy);
  EXPECT_EQ(dest.Colour(0, 0), bitmap.Colour(2, 2));
  EXPECT_EQ(dest.Colour(2, 0), bitmap.Colour(0, 2));
  EXPECT_EQ(dest.Colour(0, 1), bitmap.Colour(2, 1));
  EXPECT_EQ(dest.Colour(2, 1), bitmap.Colour(0, 1));
}

TEST(StretchDIBits, ReducesIntoAnIndexedDestinationAndHonoursColoursUsed) {
  // A 4-bit bitmap whose table has 3 entries: index 3 lies beyond it and reads as black.
  TestImage bitmap(4, 1, 4, {});
  const std::vector<TRGBQuad> table = {Quad(0xFF0000), Quad(0x00FF00), Quad(0x0000FF)};
  for (int x = 0; x < 4; ++x) bitmap.SetIndex(x, 0, static_cast<std::uint32_t>(x));
  const Bytes info = BitmapInfo(4, 1, 4, table, 3);
  TestImage dest(4, 1, 8, {Quad(0x0000FF), Quad(0x000000), Quad(0xFF0000), Quad(0x00FF00)});
  StretchDIBits(dest.Surface(), SurfaceBounds(dest.Surface()), 0, 0, 4, 1, 0, 0, 4, 1, BlockOf(bitmap), info,
                cmSrcCopy);
  const std::uint32_t expected[] = {2, 3, 0, 1};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.Index(x, 0), expected[x]) << x;
}

TEST(StretchDIBits, RefusesInfoAndBitsThatDoNotHoldWhatTheHeaderSays) {
  TestImage bitmap(5, 3, 8, Greys(256));
  TestImage dest(5, 3, 24);
  const Bytes good = BitmapInfo(5, 3, 8, bitmap.Table(), 0);
  struct Case {
    const char* name;
    Bytes info;
    std::size_t bitsSize;
    std::string message;
  };
  const auto edited = [&](std::size_t at, std::uint32_t value) {
    Bytes b = good;
    Put32(b, at, value);
    return b;
  };
  const auto planes = [&](std::uint8_t p, std::uint8_t bits) {
    Bytes b = good;
    b[12] = p;
    b[14] = bits;
    return b;
  };
  const Case cases[] = {
      {"short info", Bytes(good.begin(), good.begin() + 39), 24, "StretchDIBits: Bitmap info shorter than its header"},
      {"header size 12", edited(0, 12), 24, "StretchDIBits: Invalid bitmap info header size"},
      {"header size past the info", edited(0, 5000), 24, "StretchDIBits: Invalid bitmap info header size"},
      {"negative width", edited(4, 0xFFFFFFFB), 24, "StretchDIBits: Invalid bitmap size"},
      {"two planes", planes(2, 8), 24, "StretchDIBits: Invalid plane count"},
      {"16 bits", planes(1, 16), 24, "StretchDIBits: Unsupported bit count"},
      {"run-length compressed", edited(16, 1), 24, "StretchDIBits: Unsupported compression"},
      {"table cut short", Bytes(good.begin(), good.end() - 4), 24,
       "StretchDIBits: Colour table beyond the bitmap info"},
      {"bits cut short", good, 23, "StretchDIBits: Bits shorter than the bitmap"},
      {"huge height", edited(8, 0x7FFFFFFF), 24, "StretchDIBits: Bits shorter than the bitmap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      StretchDIBits(dest.Surface(), SurfaceBounds(dest.Surface()), 0, 0, 5, 3, 0, 0, 5, 3,
                    std::span<const std::uint8_t>(bitmap.Bytes().data(), c.bitsSize), c.info, cmSrcCopy);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  EXPECT_THROW(StretchDIBits(dest.Surface(), SurfaceBounds(dest.Surface()), 0, 0, 5, 3, 0, 1, 5, 3, BlockOf(bitmap),
                             good, cmSrcCopy),
               ERangeError);
  EXPECT_THROW(StretchDIBits(dest.Surface(), SurfaceBounds(dest.Surface()), 0, 0, 5, 3, 1, 0, 5, 3, BlockOf(bitmap),
                             good, cmSrcCopy),
               ERangeError);
  EXPECT_THROW(StretchDIBits(dest.Surface(), SurfaceBounds(dest.Surface()), 0, 0, 5, 3, 0, 0, -5, 3, BlockOf(bitmap),
                             good, cmSrcCopy),
               ERangeError);
}

}  // namespace
