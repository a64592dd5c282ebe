#include "platform/streams/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/exceptions.h"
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
                                    throw EWriteError(SWriteError);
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
