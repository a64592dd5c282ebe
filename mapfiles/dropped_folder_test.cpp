#include "mapfiles/dropped_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/file_system.h"
#include "platform/os/utf8_path.h"
#include "platform/test_support/temp_folder.h"

namespace {

using namespace testing_support;

// A map folder with a map, another file and a folder of its own inside.
class DroppedMapFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(folder_.File("MAP0-X1.BMP"), {1});
    WriteBytes(folder_.File("map2-ns4.bmp"), {1});
    WriteBytes(folder_.File("notes.txt"), {1});
    WriteBytes(folder_.File("MAP0-X1.OLD"), {1});
    inner_ = folder_.File("inner");
    ASSERT_TRUE(std::filesystem::create_directory(Utf8Path(inner_)));
  }

  TempFolder folder_;
  std::string inner_;
};

TEST_F(DroppedMapFolderTest, AFolderIsItselfAMapFileItsFolderAndAnythingElseNothing) {
  const std::string here = AbsolutePath(folder_.Path());
  struct TCase {
    const char* what;
    std::vector<std::string> dropped;
    std::optional<std::string> folder;
  };
  const TCase cases[] = {
      {"a folder", {inner_}, AbsolutePath(inner_)},
      {"a folder named with a separator at its end", {inner_ + kPathDelim}, AbsolutePath(inner_)},
      {"a map file", {folder_.File("MAP0-X1.BMP")}, here},
      {"a map file in small letters", {folder_.File("map2-ns4.bmp")}, here},
      {"a file that is no map", {folder_.File("notes.txt")}, std::nullopt},
      {"a backup, which is no bitmap", {folder_.File("MAP0-X1.OLD")}, std::nullopt},
      {"a map file that is gone", {folder_.File("MAP1-X1.BMP")}, std::nullopt},
      {"a folder that is gone", {folder_.File("gone")}, std::nullopt},
      {"nothing", {}, std::nullopt},
      {"an empty name", {""}, std::nullopt},
      {"the first that counts, after one that does not", {folder_.File("notes.txt"), inner_}, AbsolutePath(inner_)},
      {"the first of two that count", {folder_.File("MAP0-X1.BMP"), inner_}, here},
  };
  for (const TCase& c : cases) EXPECT_EQ(DroppedMapFolder(c.dropped), c.folder) << c.what;
}

TEST(MapFileNameTest, IsMapStarDotBmpInAnyCase) {
  for (const char* name : {"MAP0-X1.BMP", "map29361206-1.bmp", "Map3-NS2.Bmp", "MAP.BMP"})
    EXPECT_TRUE(IsMapFileName(name)) << name;
  for (const char* name : {"MAP0-X1.OLD", "MAP0-X1.BMP.tmp", "XMAP0.BMP", "MAP0-X1", ".BMP", "MAPBMP", ""})
    EXPECT_FALSE(IsMapFileName(name)) << name;
  // Only the name part counts, not a folder called MAP....
  EXPECT_FALSE(IsMapFileName(std::string("MAP.BMP") + kPathDelim + "notes.txt"));
  EXPECT_TRUE(IsMapFileName(std::string("maps") + kPathDelim + "MAP0-X1.BMP"));
}

}  // namespace
