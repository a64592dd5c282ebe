// The file system on POSIX: symbolic links and the working folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/file_system.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

TEST(FileSystem, DanglingLinkIsNoFile) {
  TempFolder folder;
  ASSERT_EQ(::symlink(folder.File("missing").c_str(), folder.File("dangling").c_str()), 0);
  EXPECT_FALSE(FileExists(folder.File("dangling")));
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

// A POSIX name may end in '"': a folder argument stays as it is given.
TEST(CommandLineFolder, APosixNameKeepsItsQuote) {
  EXPECT_EQ(CommandLineFolder("/maps/My Maps\""), "/maps/My Maps\"");
  EXPECT_EQ(CommandLineFolder("/maps/"), "/maps/");
}
