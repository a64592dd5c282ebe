// Safe replacement on Windows: MoveFileExW over the target, second names by CreateHardLinkW,
// attributes kept, and maps that another program holds left alone.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/os/busy_files.h"
#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/streams/atomic_file.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/replacement_file.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', '!'};

void WriteNew(TStream& out) { out.WriteBuffer(kNew.data(), static_cast<std::int64_t>(kNew.size())); }

BY_HANDLE_FILE_INFORMATION Identity(const std::string& path) {
  BY_HANDLE_FILE_INFORMATION info{};
  const HANDLE file =
      CreateFileW(WideText(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
  GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  return info;
}

bool SameFile(const std::string& a, const std::string& b) {
  const BY_HANDLE_FILE_INFORMATION x = Identity(a), y = Identity(b);
  return x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

}  // namespace

// The backup rules as the grid job uses them: the old target gets its backup name as a hard link
// first, then the new file replaces the target in one move; nothing else stays.
TEST(ReplacementOnWindows, BackupIsAHardLinkMadeBeforeTheMoveOverTheTarget) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP"), backup = folder.File("MAP0-X1.OLD");
  WriteBytes(target, kOld);
  const BY_HANDLE_FILE_INFORMATION old = Identity(target);
  bool linkedFirst = false;
  SaveFileAtomically(target, WriteNew, [&](TStream&) {
    EXPECT_TRUE(KeepUnderSecondName(target, backup, false));
    linkedFirst = SameFile(target, backup) && Identity(backup).nNumberOfLinks == 2;
  });
  EXPECT_TRUE(linkedFirst);
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(ReadBytes(backup), kOld);
  EXPECT_EQ(Identity(backup).nFileIndexLow, old.nFileIndexLow);  // the old file itself, not a copy
  EXPECT_FALSE(SameFile(target, backup));
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP0-X1.BMP", "MAP0-X1.OLD"}));
}

TEST(ReplacementOnWindows, ReplacedFileKeepsItsAttributes) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, kOld);
  ASSERT_TRUE(SetFileAttributesW(WideText(target).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  SaveFileAtomically(target, WriteNew);
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_TRUE(GetFileAttributesW(WideText(target).c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
}

// A map that another program reads with writers and renames kept out is not replaced: the
// error names it, and the map, its backup and the folder stay as they were.
TEST(ReplacementOnWindows, MapHeldByAnotherProgramStaysWholeAndTheErrorNamesIt) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, kOld);
  const HANDLE other =
      CreateFileW(WideText(target).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  try {
    SaveFileAtomically(target, WriteNew);
    ADD_FAILURE() << "replaced a map another program holds";
  } catch (const EFCreateError& e) {
    EXPECT_NE(std::string(e.what()).find("MAP0-X1.BMP"), std::string::npos) << e.what();
  }
  CloseHandle(other);
  EXPECT_EQ(ReadBytes(target), kOld);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
}

TEST(ReplacementOnWindows, ReadOnlyTargetIsRefusedAndKept) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, kOld);
  ASSERT_TRUE(SetFileAttributesW(WideText(target).c_str(), FILE_ATTRIBUTE_READONLY));
  try {
    SaveFileAtomically(target, WriteNew);
    ADD_FAILURE() << "replaced a read-only map";
  } catch (const EFCreateError& e) {
    EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
  }
  SetFileAttributesW(WideText(target).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(target), kOld);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
}

// An antivirus scanner or the search indexer holds a new map for a moment: the replacement
// waits for it and succeeds, backup and all.
TEST(ReplacementOnWindows, MapHeldForAMomentIsReplacedOnceItIsFree) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP"), backup = folder.File("MAP0-X1.OLD");
  WriteBytes(target, kOld);
  const HANDLE other =
      CreateFileW(WideText(target).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  std::thread holder([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    CloseHandle(other);
  });
  EXPECT_NO_THROW(SaveFileAtomically(target, WriteNew, [&](TStream&) { KeepUnderSecondName(target, backup, false); }));
  holder.join();
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(ReadBytes(backup), kOld);
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP0-X1.BMP", "MAP0-X1.OLD"}));
}

// What the system's refusals lead to: a copy for every refused link but a taken name or a
// missing file (a OneDrive folder, FAT, a server without links, too many links), and a retry
// only for a file that another program holds.
TEST(ReplacementOnWindows, LinkRefusalsAndBusyFilesAsDecided) {
  struct Case {
    DWORD error;
    TLinkRefusalStep step;
  };
  for (const Case& c :
       {Case{ERROR_ALREADY_EXISTS, TLinkRefusalStep::KeepExisting},
        Case{ERROR_FILE_EXISTS, TLinkRefusalStep::KeepExisting}, Case{ERROR_NOT_SAME_DEVICE, TLinkRefusalStep::Copy},
        Case{ERROR_INVALID_FUNCTION, TLinkRefusalStep::Copy}, Case{ERROR_NOT_SUPPORTED, TLinkRefusalStep::Copy},
        Case{ERROR_TOO_MANY_LINKS, TLinkRefusalStep::Copy}, Case{ERROR_ACCESS_DENIED, TLinkRefusalStep::Copy},
        Case{ERROR_INVALID_PARAMETER, TLinkRefusalStep::Copy}, Case{ERROR_SHARING_VIOLATION, TLinkRefusalStep::Copy},
        Case{ERROR_FILE_NOT_FOUND, TLinkRefusalStep::Stop}}) {
    EXPECT_EQ(AfterLinkRefusal(c.error, false), c.step) << c.error;
  }
  EXPECT_EQ(AfterLinkRefusal(ERROR_ALREADY_EXISTS, true), TLinkRefusalStep::ReplaceExisting);

  EXPECT_TRUE(HeldByAnotherProgram(ERROR_SHARING_VIOLATION, false));
  EXPECT_TRUE(HeldByAnotherProgram(ERROR_LOCK_VIOLATION, false));
  EXPECT_TRUE(HeldByAnotherProgram(ERROR_ACCESS_DENIED, false));
  EXPECT_FALSE(HeldByAnotherProgram(ERROR_ACCESS_DENIED, true));  // read-only: its own message
  EXPECT_FALSE(HeldByAnotherProgram(ERROR_DISK_FULL, false));
  EXPECT_FALSE(HeldByAnotherProgram(ERROR_FILE_NOT_FOUND, false));
  EXPECT_TRUE(ServerLockRefusalIsAnotherRun(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(ServerLockRefusalIsAnotherRun(ERROR_ACCESS_DENIED));  // a read-only share: no lock
  EXPECT_TRUE(IsNetworkFinalPath(L"\\\\?\\UNC\\server\\maps"));
  EXPECT_FALSE(IsNetworkFinalPath(L"\\\\?\\Volume{0}\\maps"));
}

TEST(ReplacementOnWindows, JapaneseFolderAndNamesAllTheWay) {
  TempFolder folder;
  const std::string maps = folder.File("ウルティマ地図");
  ASSERT_TRUE(CreateDirectoryW(WideText(maps).c_str(), nullptr));
  const std::string target = maps + PathDelim + "MAP0-X1.BMP", backup = maps + PathDelim + "地図の控え.OLD";
  WriteBytes(target, kOld);
  {
    const TFolderLock lock(maps);
    EXPECT_TRUE(lock.Held());
    EXPECT_THROW(TFolderLock{maps}, EFolderInUse);
    EXPECT_TRUE(KeepUnderSecondName(target, backup, false));
    SaveFileAtomically(target, WriteNew);
  }
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(ReadBytes(backup), kOld);
  EXPECT_EQ(ListFolder(maps), (std::vector<std::string>{"MAP0-X1.BMP", "地図の控え.OLD"}));
}
