#include "gridtool/maps/map_layout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "bigbitmap/big_bitmap.h"
#include "bigbitmap/test_support/bmp_test_builder.h"
#include "gridtool/maps/sample_maps.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/os/exceptions.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

std::uint32_t U32At(const Bytes& bytes, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

}  // namespace

TEST(RowSize, PaddedToFourBytes) {
  const struct {
    std::int32_t width;
    std::int64_t padded;
    std::int32_t padding;
  } cases[] = {{1, 4, 3}, {2, 4, 2}, {3, 4, 1}, {4, 4, 0}, {5, 8, 3}, {362, 364, 2}, {7168, 7168, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(PaddedRowSize(c.width), c.padded) << c.width;
    EXPECT_EQ(RowPadding(c.width), c.padding) << c.width;
  }
}

TEST(DerivedNames, ExtensionAfterTheLastSeparator) {
  EXPECT_EQ(BadDataFileName("/m/MAP2097782-4.BMP"), "/m/MAP2097782-4_BAD_DATA.BMP");
  EXPECT_EQ(BackupFileName("/m/MAP0-X1.BMP"), "/m/MAP0-X1.OLD");
  EXPECT_EQ(BackupFileName("/m.d/MAP"), "/m.d/MAP.OLD");
  EXPECT_EQ(BadDataFileName("/m.d/MAP"), "/m.d/MAP_BAD_DATA.BMP");
  EXPECT_EQ(BackupFileName("/m/a.b.bmp"), "/m/a.b.OLD");
}

class LayoutRepair : public ::testing::Test {
 protected:
  std::string Map() const { return folder.File("MAP2097782-4.BMP"); }
  std::string Bad() const { return folder.File("MAP2097782-4_BAD_DATA.BMP"); }
  TempFolder folder;
};

TEST_F(LayoutRepair, UnpaddedMapIsRepairedWithZeroPaddingAndTheBadFileKept) {
  const Bytes unpadded = MakeMapFile(362, 362, RowStyle::Unpadded);
  ASSERT_EQ(unpadded.size(), 132122u);
  WriteBytes(Map(), unpadded);
  ASSERT_TRUE(IsIllegalFormat(Map()));

  FixIllegalFormat(Map());

  const Bytes fixed = ReadBytes(Map());
  ASSERT_EQ(fixed.size(), 132846u);
  EXPECT_EQ(U32At(fixed, 2), 132846u);
  EXPECT_EQ(std::memcmp(fixed.data() + 14, unpadded.data() + 14, 1078 - 14), 0);  // info header and palette
  EXPECT_EQ(Bytes(fixed.begin() + 6, fixed.begin() + 14), Bytes(unpadded.begin() + 6, unpadded.begin() + 14));
  for (int row = 0; row < 362; ++row) {
    ASSERT_EQ(std::memcmp(fixed.data() + 1078 + row * 364, unpadded.data() + 1078 + row * 362, 362), 0) << row;
    EXPECT_EQ(fixed[1078 + row * 364 + 362], 0);
    EXPECT_EQ(fixed[1078 + row * 364 + 363], 0);
  }
  EXPECT_EQ(fixed, MakeMapFile(362, 362, RowStyle::Padded));
  EXPECT_EQ(ReadBytes(Bad()), unpadded);
  EXPECT_FALSE(IsIllegalFormat(Map()));
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP2097782-4.BMP", "MAP2097782-4_BAD_DATA.BMP"}));
}

TEST_F(LayoutRepair, WellFormedMapsAreNotIllegal) {
  const struct { std::int32_t width, height; } sizes[] = {{362, 362}, {1, 1}, {3, 2}, {8, 8}};
  for (const auto& s : sizes) {
    Bytes map = MakeMapFile(s.width, s.height, RowStyle::Padded);
    map[2] ^= 0x55;  // a wrong bfSize is never read by the check
    WriteBytes(Map(), map);
    EXPECT_FALSE(IsIllegalFormat(Map())) << s.width << "x" << s.height;
  }
}

TEST_F(LayoutRepair, ExtraBytesAfterTheLastRowAreDropped) {
  Bytes map = MakeMapFile(8, 4, RowStyle::Padded);
  const Bytes good = map;
  map.insert(map.end(), {9, 9, 9});
  WriteBytes(Map(), map);
  ASSERT_TRUE(IsIllegalFormat(Map()));
  FixIllegalFormat(Map());
  EXPECT_EQ(ReadBytes(Map()), good);
  EXPECT_EQ(ReadBytes(Bad()), map);
}

TEST_F(LayoutRepair, AnEarlierBadDataFileIsReplaced) {
  WriteBytes(Bad(), Bytes(10, 1));
  const Bytes map = MakeMapFile(5, 3, RowStyle::Unpadded);
  WriteBytes(Map(), map);
  FixIllegalFormat(Map());
  EXPECT_EQ(ReadBytes(Bad()), map);
  EXPECT_EQ(ReadBytes(Map()), MakeMapFile(5, 3, RowStyle::Padded));
}

TEST_F(LayoutRepair, SizesOutsideTheLayoutAreIllegalAndRefusedWithNothingMoved) {
  const struct { std::int32_t width, height; } sizes[] = {{0, 4}, {4, 0}, {-4, 4}, {4, -4}, {0x7FFFFFFF, 3}};
  for (const auto& s : sizes) {
    Bytes map = MakeMapFile(4, 4, RowStyle::Padded);
    std::memcpy(map.data() + 18, &s.width, 4);
    std::memcpy(map.data() + 22, &s.height, 4);
    WriteBytes(Map(), map);
    EXPECT_TRUE(IsIllegalFormat(Map())) << s.width << "x" << s.height;
    EXPECT_THROW(FixIllegalFormat(Map()), Exception);
    EXPECT_EQ(ReadBytes(Map()), map);
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP2097782-4.BMP"});
  }
}

// Padding one byte per pixel would turn these into files that the loader refuses; the repair
// refuses them instead, and the file stays under its own name as it was.
TEST_F(LayoutRepair, FilesThatAreNotUncompressedEightBitMapsAreRefusedWithNothingMoved) {
  const auto edited = [](std::size_t at, std::vector<std::uint8_t> value) {
    Bytes map = MakeMapFile(5, 3, RowStyle::Unpadded);
    std::copy(value.begin(), value.end(), map.begin() + static_cast<std::ptrdiff_t>(at));
    return map;
  };
  const struct {
    const char* name;
    Bytes file;
    bool loads;  // a BMP that the loader reads as it stands
  } cases[] = {
      {"24-bit BMP", bmp_test::BuildBmp({.width = 5, .height = 3, .bitCount = 24, .pixels = Bytes(48, 7)}), true},
      {"4-bit BMP",
       bmp_test::BuildBmp(
           {.width = 5, .height = 3, .bitCount = 4, .colors = bmp_test::RampColors(16), .pixels = Bytes(12, 7)}),
       true},
      {"RLE8 BMP",
       bmp_test::BuildBmp({.width = 5,
                           .height = 3,
                           .compression = 1,
                           .clrUsed = 2,
                           .colors = bmp_test::RampColors(2),
                           .pixels = {5, 1, 0, 0, 5, 1, 0, 1}}),
       true},
      {"map announcing 24 bits", edited(28, {24, 0}), false},
      {"map announcing RLE8", edited(30, {1, 0, 0, 0}), false},
      {"core header", edited(14, {12, 0, 0, 0}), false},
      {"not BM", edited(0, {'P', 'K'}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Map(), c.file);
    ASSERT_TRUE(IsIllegalFormat(Map()));
    try {
      FixIllegalFormat(Map());
      ADD_FAILURE() << "repaired";
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find("is not an uncompressed 8-bit map bitmap"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(Map()), std::string::npos) << e.what();
      // A file that is no BMP file says so, not what its bytes would mean in a header.
      EXPECT_EQ(std::string(e.what()).find("bits per pixel") == std::string::npos, c.file[0] != 'B') << e.what();
    }
    EXPECT_EQ(ReadBytes(Map()), c.file);
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP2097782-4.BMP"});
    if (c.loads) {
      TBigBitmap bitmap;
      bitmap.LoadFromFile(Map());
      EXPECT_EQ(bitmap.GetWidth(), 5);
    }
  }
}

TEST_F(LayoutRepair, ShortFilesFailWithReadErrorAndStayInPlace) {
  WriteBytes(Map(), Bytes(53, 0));
  EXPECT_THROW(IsIllegalFormat(Map()), EReadError);
  Bytes map = MakeMapFile(6, 6, RowStyle::Unpadded);
  map.pop_back();
  WriteBytes(Map(), map);
  EXPECT_TRUE(IsIllegalFormat(Map()));
  EXPECT_THROW(FixIllegalFormat(Map()), EReadError);
  EXPECT_EQ(ReadBytes(Map()), map);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP2097782-4.BMP"});
}

TEST_F(LayoutRepair, MissingFileRaisesOpenError) {
  EXPECT_THROW(IsIllegalFormat(Map()), EFOpenError);
  EXPECT_THROW(FixIllegalFormat(Map()), EFOpenError);
}

TEST_F(LayoutRepair, BadDataNameThatCannotBeClearedStopsTheRepairBeforeAnythingMoves) {
  const Bytes map = MakeMapFile(5, 3, RowStyle::Unpadded);
  WriteBytes(Map(), map);
  std::filesystem::create_directory(Bad());
  WriteBytes(Bad() + "/keep", {1});  // a folder that cannot be deleted as a file
  EXPECT_THROW(FixIllegalFormat(Map()), EInOutError);
  EXPECT_EQ(ReadBytes(Map()), map);
}

TEST(SampleMaps, PaddedAndUnpaddedLayoutsAndADuplicatedPalette) {
  TempFolder folder;
  WriteSampleMap(folder.File("a.bmp"), 362, 5, mtNormal, 3, true);
  WriteSampleMap(folder.File("b.bmp"), 362, 5, mtXRay, 3, false);
  EXPECT_FALSE(IsIllegalFormat(folder.File("a.bmp")));
  EXPECT_TRUE(IsIllegalFormat(folder.File("b.bmp")));
  EXPECT_EQ(ReadBytes(folder.File("b.bmp")).size(), 1078u + 362 * 5);
  EXPECT_TRUE(SampleMapIsUnpadded(fcTokuno, msQuarter));
  EXPECT_FALSE(SampleMapIsUnpadded(fcTokuno, msHalf));
  const Bytes palette = SamplePalette();
  EXPECT_EQ(Bytes(palette.begin() + 4 * 250, palette.begin() + 4 * 251),
            Bytes(palette.begin() + 4 * 150, palette.begin() + 4 * 151));
}
