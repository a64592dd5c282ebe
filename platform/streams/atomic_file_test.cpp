#include "platform/streams/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/os/system_error.h"
#include "platform/streams/file_steps.h"
#include "platform/streams/replacement_file.h"
#include "platform/streams/stream.h"
#include "platform/test_support/faulty_folder.h"
#include "platform/test_support/system_traits.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

TEST(SaveFileAtomically, ReplacesTheTargetWholeAndLeavesOtherWritersFilesAlone) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, Bytes(50, 1));
  WriteBytes(target + ".tmp", Bytes(3, 9));  // another writer's file: only a run holding the folder removes it
  SaveFileAtomically(target, [](TStream& s) { s.WriteBuffer("new", 3); });
  EXPECT_EQ(ReadBytes(target), (Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(ReadBytes(target + ".tmp"), Bytes(3, 9));
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP0-X1.BMP", "MAP0-X1.BMP.tmp"}));
}

TEST(SaveFileAtomically, FailureKeepsTheOldTargetAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, Bytes(50, 1));
  EXPECT_THROW(SaveFileAtomically(target,
                                  [](TStream& s) {
                                    s.WriteBuffer("half", 4);
                                    throw EWriteError(kWriteError);
                                  }),
               EWriteError);
  EXPECT_EQ(ReadBytes(target), Bytes(50, 1));
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
}

TEST(SaveFileAtomically, MissingFolderRaisesCreateError) {
  TempFolder folder;
  EXPECT_THROW(SaveFileAtomically(folder.File("none/x.bmp"), [](TStream&) {}), EFCreateError);
}

// Every way the folder can refuse a save: the old target stays whole, nothing else stays, and
// the error names the system's reason.
class SaveIntoFaultyFolder : public testing::TestWithParam<FolderFault> {};

TEST_P(SaveIntoFaultyFolder, KeepsTheOldTargetAndSaysWhy) {
  FaultyFolder folder(GetParam());
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, Bytes(50, 1));
  folder.Break(8192);
  bool backedUp = false;
  try {
    SaveFileAtomically(
        target, [](TStream& s) { s.WriteBuffer(Bytes(40000, 2).data(), 40000); }, [&](TStream&) { backedUp = true; });
    ADD_FAILURE() << "saved";
  } catch (const EStreamError& e) {
    EXPECT_NE(std::string(e.what()).find(folder.ExpectedReason()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("MAP0-X1.BMP"), std::string::npos) << e.what();
  }
  folder.Mend();
  EXPECT_FALSE(backedUp);
  EXPECT_EQ(ReadBytes(target), Bytes(50, 1));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"MAP0-X1.BMP"});
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveIntoFaultyFolder,
                         testing::Values(FolderFault::ReadOnlyByMode, FolderFault::ReadOnlyMount, FolderFault::FullDisk,
                                         FolderFault::FileSizeLimit),
                         [](const testing::TestParamInfo<FolderFault>& info) { return FolderFaultName(info.param); });

TEST(SaveFileAtomically, FailureBeforeReplacingRemovesTheCompleteTemporaryFile) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, Bytes(5, 1));
  EXPECT_THROW(
      SaveFileAtomically(
          target, [](TStream& s) { s.WriteBuffer("new", 3); }, [](TStream&) { throw EInOutError("backup failed"); }),
      EInOutError);
  EXPECT_EQ(ReadBytes(target), Bytes(5, 1));
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
}

TEST(SaveFileAtomically, TargetThatIsAFolderIsACreateErrorAndStaysAsItWas) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  std::filesystem::create_directory(target);
  WriteBytes(target + "/inside", {1});
  EXPECT_THROW(SaveFileAtomically(target, [](TStream& s) { s.WriteBuffer("new", 3); }), EFCreateError);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
  EXPECT_EQ(ReadBytes(target + "/inside"), Bytes{1});
}

// The same bytes under several names: the first written, the others copied from it; each
// replaces its target in order, with its own new file at hand just before.
TEST(SaveFilesAtomically, EveryTargetGetsTheBytesInOrderEachWithItsOwnNewFile) {
  TempFolder folder;
  const std::string first = folder.File("MAP0-X1.BMP"), second = folder.File("MAP1-X1.BMP");
  WriteBytes(second, Bytes(50, 1));
  std::filesystem::permissions(second, std::filesystem::perms(0640));
  const Bytes bytes(3 * 1024 * 1024 + 5, 7);
  std::vector<std::string> order;
  SaveFilesAtomically(
      {first, second}, [&](TStream& s) { s.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size())); },
      [&](const std::string& target, TStream& written) {
        order.push_back(target);
        EXPECT_EQ(written.GetSize(), static_cast<std::int64_t>(bytes.size()));
        Bytes read(bytes.size());
        written.SetPosition(0);
        written.ReadBuffer(read.data(), static_cast<std::int64_t>(read.size()));
        EXPECT_TRUE(read == bytes);
        if (target == second) {
          EXPECT_EQ(ReadBytes(first), bytes) << "the first is in place before";
        }
      });
  EXPECT_EQ(order, (std::vector<std::string>{first, second}));
  EXPECT_EQ(ReadBytes(first), bytes);
  EXPECT_EQ(ReadBytes(second), bytes);
  if (HasPosixFileModes()) {
    EXPECT_EQ(std::filesystem::status(second).permissions(), std::filesystem::perms(0640));
  }
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP0-X1.BMP", "MAP1-X1.BMP"}));
}

TEST(SaveFilesAtomically, ALaterTargetThatCannotBeMadeFailsOnlyOnceTheEarlierIsInPlace) {
  TempFolder folder;
  const std::string first = folder.File("MAP0-X1.BMP");
  WriteBytes(first, Bytes(5, 1));
  EXPECT_THROW(SaveFilesAtomically(
                   {first, folder.File("none/MAP1-X1.BMP")}, [](TStream& s) { s.WriteBuffer("new", 3); }, nullptr),
               EFCreateError);
  EXPECT_EQ(ReadBytes(first), (Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
}

TEST(SaveFilesAtomically, ACopyThatTheDiskCannotHoldKeepsItsOldTargetAndSaysWhy) {
  FaultyFolder folder(FolderFault::FullDisk);
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  const std::string first = folder.File("MAP0-X1.BMP"), second = folder.File("MAP1-X1.BMP");
  WriteBytes(first, Bytes(5, 1));
  WriteBytes(second, Bytes(6, 1));
  folder.Break(61440);  // room for one new file of 40000 bytes, not for two
  const Bytes bytes(40000, 2);
  try {
    SaveFilesAtomically(
        {first, second}, [&](TStream& s) { s.WriteBuffer(bytes.data(), 40000); }, nullptr);
    ADD_FAILURE() << "saved";
  } catch (const EWriteError& e) {
    EXPECT_NE(std::string(e.what()).find(folder.ExpectedReason()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("MAP1-X1.BMP"), std::string::npos) << e.what();
  }
  folder.Mend();
  EXPECT_EQ(ReadBytes(first), bytes);
  EXPECT_EQ(ReadBytes(second), Bytes(6, 1));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"MAP0-X1.BMP", "MAP1-X1.BMP"}));
}

namespace {

// The replacement's move over its target refused by the system, made up for the test.
class RefusedReplace {
 public:
  explicit RefusedReplace(int passing = 0) { SetFileStepFault("replace", BusyFileError(), passing); }
  ~RefusedReplace() { SetFileStepFault("replace", 0); }
  std::string Reason() const { return SystemErrorText(BusyFileError()); }
};

}  // namespace

// A backup made as a second name of the old target just before the new file replaces it, and
// the replacement then refused (on Windows the usual case when another program holds the map:
// a hard link ignores open handles, a rename over the file does not): the backup goes again, so
// that the folder is as it was and no later run takes a second name of the live map for a
// backup, and the error says so.
TEST(SaveFileAtomically, ASecondNameMadeForAReplacementThatIsRefusedGoesAgain) {
  struct Case {
    const char* secondName;
    bool replace;
  };
  for (const Case& c : {Case{"MAP0-X1.OLD", false}, Case{"MAP0-X1_BAD_DATA.BMP", true}}) {
    SCOPED_TRACE(c.secondName);
    TempFolder folder;
    const std::string target = folder.File("MAP0-X1.BMP"), second = folder.File(c.secondName);
    WriteBytes(target, Bytes(5, 1));
    const RefusedReplace refused;
    try {
      SaveFileAtomically(
          target, [](TStream& s) { s.WriteBuffer("new", 3); },
          [&](TStream&) { EXPECT_TRUE(KeepUnderSecondName(target, second, c.replace)); });
      ADD_FAILURE() << "replaced";
    } catch (const EFCreateError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find(refused.Reason()), std::string::npos) << text;
      EXPECT_NE(text.find("\"" + second + "\", made for it, was removed again."), std::string::npos) << text;
    }
    EXPECT_EQ(ReadBytes(target), Bytes(5, 1));
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
  }
}

// What stood under the second name before this run, and second names made with no replacement
// under way, are not this replacement's: they stay.
TEST(SaveFileAtomically, SecondNamesThatAreNotTheReplacementsOwnStay) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP"), bad = folder.File("MAP0-X1_BAD_DATA.BMP");
  const std::string other = folder.File("MAP1-X1.BMP"), otherBackup = folder.File("MAP1-X1.OLD");
  WriteBytes(target, Bytes(5, 1));
  WriteBytes(bad, Bytes(2, 9));
  WriteBytes(other, Bytes(4, 3));
  const RefusedReplace refused;
  EXPECT_THROW(SaveFileAtomically(
                   target, [](TStream& s) { s.WriteBuffer("new", 3); },
                   [&](TStream&) {
                     EXPECT_TRUE(KeepUnderSecondName(target, bad, true));  // over the earlier one
                     EXPECT_TRUE(KeepUnderSecondName(other, otherBackup, false));
                   }),
               EFCreateError);
  EXPECT_EQ(ReadBytes(target), Bytes(5, 1));
  EXPECT_EQ(ReadBytes(bad), Bytes(5, 1));  // the earlier one was replaced as asked, and is no more
  EXPECT_EQ(ReadBytes(otherBackup), Bytes(4, 3));
}

// Two targets, the second refused: the first is in place with its backup, the second keeps its
// old map and has none.
TEST(SaveFilesAtomically, ARefusedLaterTargetLosesOnlyItsOwnBackup) {
  TempFolder folder;
  const std::string first = folder.File("MAP0-X1.BMP"), second = folder.File("MAP1-X1.BMP");
  WriteBytes(first, Bytes(5, 1));
  WriteBytes(second, Bytes(6, 1));
  const RefusedReplace refused(1);
  EXPECT_THROW(SaveFilesAtomically(
                   {first, second}, [](TStream& s) { s.WriteBuffer("new", 3); },
                   [](const std::string& target, TStream&) {
                     EXPECT_TRUE(KeepUnderSecondName(target, target.substr(0, target.size() - 4) + ".OLD", false));
                   }),
               EFCreateError);
  EXPECT_EQ(ReadBytes(first), (Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(ReadBytes(folder.File("MAP0-X1.OLD")), Bytes(5, 1));
  EXPECT_EQ(ReadBytes(second), Bytes(6, 1));
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP0-X1.BMP", "MAP0-X1.OLD", "MAP1-X1.BMP"}));
}
