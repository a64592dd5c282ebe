#include "platform/os/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/os/file_identity.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

TEST(FileSystem, FileExistsOnlyForFiles) {
  TempFolder folder;
  WriteBytes(folder.File("a"), {1});
  EXPECT_TRUE(FileExists(folder.File("a")));
  EXPECT_FALSE(FileExists(folder.Path()));
  EXPECT_FALSE(FileExists(folder.File("missing")));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(DirectoryExists(folder.Path()));
}

TEST(FileSystem, DeleteReportsFailureWithoutRaising) {
  TempFolder folder;
  WriteBytes(folder.File("a"), {1});
  EXPECT_TRUE(DeleteFile(folder.File("a")));
  EXPECT_FALSE(DeleteFile(folder.File("a")));
  EXPECT_FALSE(DeleteFile(folder.Path()));
}

TEST(FileSystem, RenameRefusesAnExistingTargetAndReplaceTakesIt) {
  TempFolder folder;
  WriteBytes(folder.File("a"), {1});
  WriteBytes(folder.File("b"), {2});
  EXPECT_FALSE(RenameFile(folder.File("a"), folder.File("b")));
  EXPECT_EQ(ReadBytes(folder.File("b")), Bytes{2});
  EXPECT_TRUE(RenameFile(folder.File("a"), folder.File("c")));
  EXPECT_FALSE(FileExists(folder.File("a")));
  EXPECT_FALSE(RenameFile(folder.File("a"), folder.File("d")));
  EXPECT_TRUE(ReplaceFile(folder.File("c"), folder.File("b")));
  EXPECT_EQ(ReadBytes(folder.File("b")), Bytes{1});
}

TEST(FileSystem, CopyHonoursFailIfExists) {
  TempFolder folder;
  WriteBytes(folder.File("a"), {1, 2});
  WriteBytes(folder.File("b"), {3});
  EXPECT_FALSE(CopyFile(folder.File("a"), folder.File("b"), true));
  EXPECT_TRUE(CopyFile(folder.File("a"), folder.File("b"), false));
  EXPECT_EQ(ReadBytes(folder.File("b")), (Bytes{1, 2}));
  EXPECT_FALSE(CopyFile(folder.File("none"), folder.File("c"), false));
}

TEST(FileSystem, ProgramFileNameIsThisExecutable) {
  const std::string name = ProgramFileName();
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(std::filesystem::path(name).is_absolute()) << name;
  EXPECT_TRUE(FileExists(name));
}

TEST(FileSystem, FolderEntryNamesAreTheNamesWithoutTheFolder) {
  TempFolder folder;
  WriteBytes(folder.File("b"), {1});
  WriteBytes(folder.File("a"), {2});
  std::vector<std::string> names = FolderEntryNames(folder.Path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(FolderEntryNames(folder.File("none")).empty());
}

// Windows tells files apart by a 128-bit id; a file system that gives none (zero) never makes
// two names "the same".
TEST(FileIdentity, OnlyKnownEqualIdsAreTheSameFile) {
  TFileId a{7, {1, 2, 3}}, b = a, zero{7, {}};
  EXPECT_TRUE(SameFileId(a, b));
  b.id[15] = 9;  // differs only in the upper half of the id
  EXPECT_FALSE(SameFileId(a, b));
  EXPECT_FALSE(SameFileId(TFileId{8, a.id}, a));  // another volume
  EXPECT_FALSE(SameFileId(zero, zero));
}
