// The backup of a target: made once, before the target is replaced, and never overwritten.

#include "gridtool/job/target_saving.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/test_support/temp_folder.h"

using namespace testing_support;

TEST(Backup, MadeOnceAndNeverOverwritten) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  const std::string backup = folder.File("MAP0-X1.OLD");
  MakeOldBackup(target);  // nothing there: nothing happens, nothing reported
  EXPECT_TRUE(ListFolder(folder.Path()).empty());

  WriteBytes(target, {1});
  MakeOldBackup(target);
  EXPECT_EQ(ReadBytes(backup), Bytes{1});
  EXPECT_EQ(ReadBytes(target), Bytes{1});  // the target keeps its name until its replacement

  std::filesystem::remove(target);
  WriteBytes(target, {2});
  MakeOldBackup(target);
  EXPECT_EQ(ReadBytes(backup), Bytes{1});
  EXPECT_EQ(ReadBytes(target), Bytes{2});
}
