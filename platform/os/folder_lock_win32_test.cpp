// The folder lock on Windows: one lock for the folder's own name, in any spelling, and none
// for a file; the lock file that every way to the folder meets, and what a run takes for a
// leftover with it and without it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/streams/temp_names.h"
#include "platform/test_support/child_process.h"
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

namespace {

// The folder under another drive where the system offers one: Wine reaches every file of its
// drives through Z: as well ("Z:\home\...\drive_c\..."), which names the same folder.
std::string OtherDriveSpelling(const std::string& folder) {
  using TUnixName = char* (*)(const wchar_t*);
  const auto unixName = reinterpret_cast<TUnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName == nullptr) return {};
  char* name = unixName(WideText(folder).c_str());
  if (name == nullptr) return {};
  std::string spelling = std::string("Z:") + name;
  HeapFree(GetProcessHeap(), 0, name);
  std::replace(spelling.begin(), spelling.end(), '/', '\\');
  return spelling;
}

constexpr const char* kLiveTemp = "MAP0-X1.BMP.Ab12Cd.tmp";
const Bytes kBytes = {'n', 'e', 'w'};

// A live run: it holds the folder and writes its temporary file there until it is killed.
int RunThatHoldsTheFolder(const std::string& folder) {
  const TFolderLock lock(folder);
  WriteBytes(folder + "\\" + kLiveTemp, kBytes);
  for (;;) Sleep(1000);
}

}  // namespace

// A run from another computer through a share holds only the lock file, which the server
// keeps open for it without sharing: a run on the computer that hosts the folder, which
// sees no event of that run, is refused by the file. (Here the test itself holds the file,
// as the server would.)
TEST(FolderLockOnWindows, TheLockFileKeepsOutARunThatNoEventOfThisComputerShows) {
  TempFolder folder;
  const HANDLE server =
      CreateFileW(WideText(folder.File(kLockFileName)).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  EXPECT_THROW(TFolderLock{folder.Path()}, EFolderInUse);
  CloseHandle(server);
  {
    const TFolderLock lock(folder.Path());
    EXPECT_TRUE(lock.Held());
    // The lock file while the run holds the folder, hidden; gone once it ends.
    EXPECT_TRUE(GetFileAttributesW(WideText(folder.File(kLockFileName)).c_str()) & FILE_ATTRIBUTE_HIDDEN);
  }
  EXPECT_EQ(GetFileAttributesW(WideText(folder.File(kLockFileName)).c_str()), INVALID_FILE_ATTRIBUTES);
}

// Two runs on one folder through two spellings, in two processes: the second is refused and
// the first run's temporary file stays, as long as that run lives.
TEST(FolderLockOnWindows, ASecondRunThroughAnotherSpellingLeavesALiveRunsTemporaryFileAlone) {
  TempFolder folder;
  TChildProcess run(RunThatHoldsTheFolder, folder.Path());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!FileExists(folder.File(kLiveTemp)) && std::chrono::steady_clock::now() < deadline) Sleep(20);
  ASSERT_TRUE(FileExists(folder.File(kLiveTemp))) << "the run never started";
  std::string upper = folder.Path();
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  std::vector<std::string> spellings{upper, folder.Path() + "\\.\\"};
  if (const std::string other = OtherDriveSpelling(folder.Path()); !other.empty()) spellings.push_back(other);
  for (const std::string& spelling : spellings) {
    SCOPED_TRACE(spelling);
    try {
      const TFolderLock second(spelling);
      RemoveLeftoverTempFiles(second, {spelling + "\\MAP0-X1.BMP"});
      ADD_FAILURE() << "a second run was let in";
    } catch (const EFolderInUse&) {
    }
    EXPECT_TRUE(FileExists(folder.File(kLiveTemp)));
  }
  run.Kill();
  run.Wait();
  // Once the run is dead its file is a leftover, which the next run removes.
  {
    const TFolderLock next(folder.Path());
    ASSERT_TRUE(next.Held());
    RemoveLeftoverTempFiles(next, {folder.File("MAP0-X1.BMP")});
  }
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{});
}

// Where the lock file cannot be made, the run goes on: the event still keeps this computer's
// runs out, but nothing in the folder is taken for a leftover, since a run from elsewhere may
// be writing it.
TEST(FolderLockOnWindows, WithoutTheLockFileNothingIsALeftover) {
  TempFolder folder;
  ASSERT_TRUE(CreateDirectoryW(WideText(folder.File(kLockFileName)).c_str(), nullptr));  // the name is taken
  WriteBytes(folder.File(kLiveTemp), kBytes);
  {
    const TFolderLock lock(folder.Path());
    EXPECT_FALSE(lock.Held());
    EXPECT_THROW(TFolderLock{folder.Path()}, EFolderInUse);
    RemoveLeftoverTempFiles(lock, {folder.File("MAP0-X1.BMP")});
  }
  EXPECT_TRUE(FileExists(folder.File(kLiveTemp)));
}
