// The folder lock on Windows: one lock for the folder's own name, in any spelling, and none
// for a file.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

// The lock belongs to the folder, not to the way it is spelled.
TEST(FolderLockOnWindows, OneFolderInAnySpellingIsOneLock) {
  TempFolder folder;
  std::string upper = folder.Path();
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  std::string slashes = folder.Path() + "/";
  std::replace(slashes.begin(), slashes.end(), '\\', '/');
  const TFolderLock lock(folder.Path());
  for (const std::string& spelling : {upper, slashes, folder.File(".")}) {
    SCOPED_TRACE(spelling);
    EXPECT_THROW(TFolderLock{spelling}, EFolderInUse);
  }
  TempFolder other;
  EXPECT_TRUE(TFolderLock(other.Path()).Held());
}

TEST(FolderLockOnWindows, AFileIsNoFolder) {
  TempFolder folder;
  WriteBytes(folder.File("MAP0-1.BMP"), {'o', 'l', 'd'});
  EXPECT_THROW(TFolderLock{folder.File("MAP0-1.BMP")}, EFOpenError);
}
