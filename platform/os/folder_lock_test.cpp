// The folder lock of a run: a second lock of the folder is refused, in this process and in
// another, until the first ends; the system releases the lock of a process that dies; a folder
// that is not there cannot be locked.

#include "platform/os/folder_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/test_support/child_process.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

// A child that tries to lock the folder: 3 when it is refused, 0 when it gets the lock.
int TryToLock(const std::string& folder) {
  try {
    TFolderLock other(folder);
  } catch (const EFolderInUse&) {
    return 3;
  }
  return 0;
}

// A child that holds the folder until it is killed.
int HoldTheFolder(const std::string& folder) {
  const TFolderLock lock(folder);
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace

TEST(FolderLock, ASecondRunIsRefusedUntilTheFirstEnds) {
  TempFolder folder;
  {
    const TFolderLock first(folder.Path());
    EXPECT_TRUE(first.Held());
    try {
      TFolderLock second(folder.Path() + kPathDelim);
      ADD_FAILURE() << "a second lock was granted";
    } catch (const EFolderInUse& e) {
      EXPECT_EQ(std::string(e.what()),
                "Another run is working in the folder \"" + folder.Path() + "\"; try again when it has finished.");
    }
    // Another process is refused as well.
    EXPECT_EQ(TChildProcess(TryToLock, folder.Path()).Wait(), 3);
  }
  EXPECT_TRUE(TFolderLock(folder.Path()).Held());
  EXPECT_EQ(TChildProcess(TryToLock, folder.Path()).Wait(), 0);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{});  // nothing written into the folder
}

TEST(FolderLock, TheSystemReleasesTheLockOfAProcessThatDies) {
  TempFolder folder;
  TChildProcess child(HoldTheFolder, folder.Path());
  // Held once the child has come so far.
  const auto held = [&] {
    try {
      TFolderLock probe(folder.Path());
      return false;
    } catch (const EFolderInUse&) {
      return true;
    }
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!held() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(held()) << "the child never held the folder";
  child.Kill();
  EXPECT_EQ(child.Wait(), -1);
  EXPECT_TRUE(TFolderLock(folder.Path()).Held());
}

TEST(FolderLock, MissingFolderIsAnOpenError) {
  TempFolder folder;
  EXPECT_THROW(TFolderLock(folder.File("none")), EFOpenError);
}
