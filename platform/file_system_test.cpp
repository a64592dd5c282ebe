#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

TEST(FileSystem, FileExistsOnlyForFiles) {
  TempFolder folder;
  WriteBytes(folder.File("a"), {1});
  ASSERT_EQ(::symlink(folder.File("missing").c_str(), folder.File("dangling").c_str()), 0);
  EXPECT_TRUE(FileExists(folder.File("a")));
  EXPECT_FALSE(FileExists(folder.Path()));
  EXPECT_FALSE(FileExists(folder.File("missing")));
  EXPECT_FALSE(FileExists(folder.File("dangling")));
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
  EXPECT_EQ(name.front(), PathDelim);
  EXPECT_TRUE(FileExists(name));
}

TEST(FileSystem, AbsolutePathAndSameFolder) {
  TempFolder folder;
  ASSERT_EQ(::mkdir(folder.File("maps").c_str(), 0755), 0);
  ASSERT_EQ(::symlink(folder.File("maps").c_str(), folder.File("link").c_str()), 0);
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
  EXPECT_EQ(AbsolutePath("maps/"), folder.File("maps"));
  EXPECT_EQ(AbsolutePath("./maps/../maps//"), folder.File("maps"));
  EXPECT_EQ(AbsolutePath("/"), "/");
  EXPECT_EQ(AbsolutePath(""), "");
  EXPECT_TRUE(SameFolder("maps", folder.File("maps/")));
  EXPECT_TRUE(SameFolder("link", "maps"));
  EXPECT_FALSE(SameFolder("maps", "."));
  EXPECT_FALSE(SameFolder("missing", "missing"));
  ASSERT_EQ(::chdir(cwd), 0);
}
