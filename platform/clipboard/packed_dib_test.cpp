#include "platform/clipboard/packed_dib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/exceptions.h"
#include "platform/streams/little_endian.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct HeaderFields {
  std::uint32_t size = 40;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 8;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
};

// A block holding just the header (an info header, or a core one when size < 40).
Bytes Block(const HeaderFields& f, std::size_t blockSize) {
  Bytes b(std::max<std::size_t>(blockSize, 12), 0);
  PutU32(b.data(), f.size);
  if (f.size < 40) {
    PutU16(b.data() + 8, f.planes);
    PutU16(b.data() + 10, f.bitCount);
  } else {
    PutU16(b.data() + 12, f.planes);
    PutU16(b.data() + 14, f.bitCount);
    PutU32(b.data() + 16, f.compression);
    PutU32(b.data() + 32, f.colorsUsed);
  }
  b.resize(blockSize);
  return b;
}

std::string ErrorOf(const Bytes& block) {
  std::uint8_t header[kBitmapFileHeaderSize];
  try {
    MakeBitmapFileHeader(block.data(), block.size(), header);
  } catch (const EInvalidGraphic& e) {
    return e.what();
  }
  return "";
}

TEST(MakeBitmapFileHeader, PixelOffsetFollowsHeaderColoursAndMasks) {
  struct Case {
    HeaderFields fields;
    std::uint32_t offset;
  };
  const Case cases[] = {
      {{.bitCount = 16, .compression = 3}, 14 + 40 + 12},
      {{.bitCount = 32, .compression = 3, .colorsUsed = 5}, 14 + 40 + 12 + 20},
      {{.size = 124, .bitCount = 32, .compression = 3}, 14 + 124},  // masks inside a longer header
      {{.bitCount = 24}, 54},
      {{.bitCount = 24, .colorsUsed = 3}, 54 + 12},
      {{.bitCount = 8}, 1078},
      {{.bitCount = 8, .colorsUsed = 16}, 54 + 64},
      {{.bitCount = 4}, 54 + 64},
      {{.bitCount = 1}, 54 + 8},
      {{.planes = 2, .bitCount = 4}, 1078},  // planes x bit count decides
      {{.size = 12, .bitCount = 8}, 14 + 12 + 768},
      {{.size = 12, .bitCount = 1}, 14 + 12 + 6},
      {{.size = 12, .bitCount = 4}, 14 + 12 + 48},
      {{.size = 12, .bitCount = 24}, 14 + 12},
  };
  for (const Case& c : cases) {
    const Bytes block = Block(c.fields, 200);
    std::uint8_t header[kBitmapFileHeaderSize] = {};
    MakeBitmapFileHeader(block.data(), block.size(), header);
    EXPECT_EQ(header[0], 'B');
    EXPECT_EQ(header[1], 'M');
    EXPECT_EQ(GetU32(header + 2), 214u);
    EXPECT_EQ(GetU32(header + 6), 0u);
    EXPECT_EQ(GetU32(header + 10), c.offset) << c.fields.size << " " << c.fields.bitCount;
  }
}

TEST(MakeBitmapFileHeader, RefusesUnknownDepthsAndBlocksShorterThanTheirHeader) {
  const std::string invalid = "Invalid Clipbboard Data";
  const std::string shortBlock = "MakeBitmapFileHeader: Data is shorter than its header";
  EXPECT_EQ(ErrorOf(Block({.bitCount = 2}, 40)), invalid);
  EXPECT_EQ(ErrorOf(Block({.bitCount = 0}, 40)), invalid);
  EXPECT_EQ(ErrorOf(Block({.size = 12, .bitCount = 16}, 12)), invalid);
  EXPECT_EQ(ErrorOf(Block({.size = 12, .planes = 0}, 12)), invalid);
  EXPECT_EQ(ErrorOf(Block({.bitCount = 8}, 39)), shortBlock);
  EXPECT_EQ(ErrorOf(Block({.size = 124, .bitCount = 8}, 100)), shortBlock);
  EXPECT_EQ(ErrorOf(Block({.size = 0xFFFFFFF0u, .bitCount = 8}, 64)), shortBlock);
  EXPECT_EQ(ErrorOf(Block({.size = 12, .bitCount = 8}, 11)), shortBlock);
  EXPECT_EQ(ErrorOf(Block({.size = 4, .bitCount = 8}, 11)), shortBlock);  // its fields end at 12
  EXPECT_EQ(ErrorOf(Bytes{40, 0, 0}), shortBlock);
  EXPECT_EQ(ErrorOf(Block({.size = 4, .bitCount = 8}, 12)), "");
  EXPECT_EQ(ErrorOf(Block({.bitCount = 8, .colorsUsed = 0xFFFFFFFFu}, 40)),
            "MakeBitmapFileHeader: Data is too large for a BMP file");
}

}  // namespace
