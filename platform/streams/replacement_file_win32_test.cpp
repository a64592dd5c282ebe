// Safe replacement on Windows: MoveFileExW over the target, second names by CreateHardLinkW,
// attributes kept, and maps that another program holds left alone.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/os/busy_files.h"
#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/os/system_error.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/streams/atomic_file.h"
#include "platform/streams/file_steps.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/replacement_file.h"
#include "platform/streams/temp_names.h"
#include "platform/test_support/child_process.h"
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

  EXPECT_TRUE(HeldByAnotherProgram(ERROR_SHARING_VIOLATION, TNameState::Present));
  EXPECT_TRUE(HeldByAnotherProgram(ERROR_LOCK_VIOLATION, TNameState::Present));
  EXPECT_TRUE(HeldByAnotherProgram(ERROR_ACCESS_DENIED, TNameState::Present));
  EXPECT_FALSE(HeldByAnotherProgram(ERROR_ACCESS_DENIED, TNameState::ReadOnlyOrFolder));  // read-only: its own message
  EXPECT_FALSE(HeldByAnotherProgram(ERROR_DISK_FULL, TNameState::Present));
  EXPECT_FALSE(HeldByAnotherProgram(ERROR_FILE_NOT_FOUND, TNameState::Present));
  // A new name refused: a folder this user may not write, Controlled Folder Access.
  EXPECT_FALSE(HeldByAnotherProgram(ERROR_ACCESS_DENIED, TNameState::Missing));
  EXPECT_TRUE(HeldByAnotherProgram(ERROR_SHARING_VIOLATION, TNameState::Missing));
  EXPECT_TRUE(LockFileRefusalIsAnotherRun(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(LockFileRefusalIsAnotherRun(ERROR_ACCESS_DENIED));  // a read-only share: no lock
}

TEST(ReplacementOnWindows, JapaneseFolderAndNamesAllTheWay) {
  TempFolder folder;
  const std::string maps = folder.File("ウルティマ地図");
  ASSERT_TRUE(CreateDirectoryW(WideText(maps).c_str(), nullptr));
  const std::string target = maps + kPathDelim + "MAP0-X1.BMP", backup = maps + kPathDelim + "地図の控え.OLD";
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

// "Access denied" is tried again only where a file stands that may be held for a moment: on a
// name that is not there yet (a folder that refuses new files) and on a read-only file it is
// final at once. Attempts are counted: what the system answers is made up, the names are real.
TEST(BusyFiles, AccessDeniedIsFinalAtOnceOnANewNameAndARetryOnAHeldFile) {
  TempFolder folder;
  WriteBytes(folder.File("held"), kOld);
  WriteBytes(folder.File("read-only"), kOld);
  ASSERT_TRUE(SetFileAttributesW(WideText(folder.File("read-only")).c_str(), FILE_ATTRIBUTE_READONLY));
  struct Case {
    std::string name;
    TNameState state;
    bool retried;
  };
  for (const Case& c : {Case{folder.File("new"), TNameState::Missing, false},
                        Case{folder.File("none") + "\\new", TNameState::Missing, false},
                        Case{folder.File("read-only"), TNameState::ReadOnlyOrFolder, false},
                        Case{folder.Path(), TNameState::ReadOnlyOrFolder, false},
                        Case{folder.File("held"), TNameState::Present, true}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameStateOf(c.name), c.state);
    int attempts = 0;
    EXPECT_FALSE(WhileBusy(c.name, [&] {
      ++attempts;
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    EXPECT_EQ(attempts > 1, c.retried) << attempts;
  }
  SetFileAttributesW(WideText(folder.File("read-only")).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A map that another program is writing (and so holds without sharing its writes) is read once
// that program lets it go, as a write would wait for it.
TEST(BusyFiles, AMapHeldForWritingIsReadOnceItIsFree) {
  TempFolder folder;
  const std::string map = folder.File("MAP0-1.BMP");
  WriteBytes(map, kOld);
  const HANDLE writer =
      CreateFileW(WideText(map).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  std::thread holder([writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    CloseHandle(writer);
  });
  Bytes read(kOld.size());
  EXPECT_NO_THROW({
    TFileStream in(map, fmOpenRead | fmShareDenyWrite);
    in.ReadBuffer(read.data(), static_cast<std::int64_t>(read.size()));
  });
  holder.join();
  EXPECT_EQ(read, kOld);
}

// ---------------------------------------------------------------- the system's replace

namespace {

// At each file step of a save, what the folder holds under the target's replaced names.
std::vector<std::string> replacedAtRemove;
std::string watchedFolder;

void NoteReplacedNames(const char* step) {
  if (std::string(step) != "remove") return;
  for (const std::string& name : ListFolder(watchedFolder))
    if (IsReplacedNameOf(name, "MAP0-X1.BMP")) replacedAtRemove.push_back(name);
}

}  // namespace

// The map is replaced by the system's own call (ReplaceFileW), which keeps what Windows keeps
// with the old file (its permissions, streams, compression: Wine keeps none of them, so that is
// not checked here): the old file waits under a replaced name of its own until the new one has
// the target's name, and then goes; its backup, a second name, is the old file itself.
TEST(ReplacementOnWindows, TheSystemsReplaceKeepsTheOldFileAsideUntilTheNewOneHasItsName) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP"), backup = folder.File("MAP0-X1.OLD");
  WriteBytes(target, kOld);
  watchedFolder = folder.Path();
  replacedAtRemove.clear();
  const TFileStepHook before = SetFileStepHook(NoteReplacedNames);
  SaveFileAtomically(target, WriteNew, [&](TStream&) { EXPECT_TRUE(KeepUnderSecondName(target, backup, false)); });
  SetFileStepHook(before);
  ASSERT_EQ(replacedAtRemove.size(), 1u);
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(ReadBytes(backup), kOld);
  EXPECT_EQ(Identity(backup).nNumberOfLinks, 1u);  // the replaced name went, the backup's stays
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP0-X1.BMP", "MAP0-X1.OLD"}));
}

// What each refusal of the system's replace leads to. Wine refuses none of these by itself, so
// the table is what shows them; the name left empty (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) is
// mended at once, the new file under the name, else the old one back.
TEST(ReplacementOnWindows, RefusalsOfTheSystemsReplaceAsDecided) {
  struct Case {
    DWORD error;
    TReplaceRefusalStep step;
  };
  for (const Case& c :
       {Case{ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, TReplaceRefusalStep::PutBack},
        Case{ERROR_SHARING_VIOLATION, TReplaceRefusalStep::Stop}, Case{ERROR_LOCK_VIOLATION, TReplaceRefusalStep::Stop},
        Case{ERROR_USER_MAPPED_FILE, TReplaceRefusalStep::Stop},
        Case{ERROR_UNABLE_TO_MOVE_REPLACEMENT, TReplaceRefusalStep::Rename},
        Case{ERROR_UNABLE_TO_REMOVE_REPLACED, TReplaceRefusalStep::Rename},
        Case{ERROR_INVALID_PARAMETER, TReplaceRefusalStep::Rename},
        Case{ERROR_NOT_SUPPORTED, TReplaceRefusalStep::Rename},
        Case{ERROR_INVALID_FUNCTION, TReplaceRefusalStep::Rename},
        Case{ERROR_ACCESS_DENIED, TReplaceRefusalStep::Rename},
        Case{ERROR_FILE_NOT_FOUND, TReplaceRefusalStep::Rename}}) {
    EXPECT_EQ(AfterReplaceRefusal(c.error), c.step) << c.error;
  }
}

// The usual way a backup would outlive a failed replacement on Windows: another program holds
// the map open without sharing its deletion (as most programs open files). A hard link ignores
// that, but the replace and the removal of the link do not: so such a map, once waited for, is
// given no backup, and the run stops with the folder as it was.
TEST(ReplacementOnWindows, AMapThatAnotherProgramHoldsGetsNoBackupThatWouldOutliveTheFailure) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP"), backup = folder.File("MAP0-X1.OLD");
  WriteBytes(target, kOld);
  const HANDLE other = CreateFileW(WideText(target).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  try {
    SaveFileAtomically(target, WriteNew, [&](TStream&) { KeepUnderSecondName(target, backup, false); });
    ADD_FAILURE() << "replaced a map another program holds";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(SystemErrorText(ERROR_SHARING_VIOLATION)), std::string::npos) << e.what();
  }
  CloseHandle(other);
  EXPECT_EQ(ReadBytes(target), kOld);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
  // Not held, it is backed up and replaced as ever.
  SaveFileAtomically(target, WriteNew, [&](TStream&) { EXPECT_TRUE(KeepUnderSecondName(target, backup, false)); });
  EXPECT_EQ(ReadBytes(backup), kOld);
}

// ---------------------------------------------------------------- a run that dies

namespace {

// A run that dies with its new map half written: it writes, tells that it has, and waits to be
// killed (a logoff or shutdown that ends it at once).
int WriterThatDies(const std::string& folder) {
  TReplacementFile file(folder + "\\MAP0-X1.BMP");
  file.Stream().WriteBuffer("half", 4);
  WriteBytes(folder + "\\written", kNew);
  for (;;) Sleep(1000);
}

}  // namespace

// The new file of a run is there while the run writes it, and the system removes it when the
// process dies before it is put in place: nothing is left for a later run to clear.
TEST(ReplacementOnWindows, TheNewFileOfARunThatDiesVanishesWithIt) {
  TempFolder folder;
  WriteBytes(folder.File("MAP0-X1.BMP"), kOld);
  TChildProcess run(WriterThatDies, folder.Path());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!FileExists(folder.File("written")) && std::chrono::steady_clock::now() < deadline) Sleep(20);
  ASSERT_TRUE(FileExists(folder.File("written"))) << "the run never wrote";
  const std::vector<std::string> whileWriting = ListFolder(folder.Path());
  ASSERT_EQ(whileWriting.size(), 3u);
  EXPECT_TRUE(IsTempNameOf(whileWriting[1], "MAP0-X1.BMP")) << whileWriting[1];
  run.Kill();
  run.Wait();
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP0-X1.BMP", "written"}));
  EXPECT_EQ(ReadBytes(folder.File("MAP0-X1.BMP")), kOld);
}
