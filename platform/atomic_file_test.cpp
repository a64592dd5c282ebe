#include <gtest/gtest.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/exceptions.h"
#include "platform/stream.h"
#include "platform/test_support/faulty_folder.h"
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
    SaveFileAtomically(target, [](TStream& s) { s.WriteBuffer(Bytes(40000, 2).data(), 40000); },
                       [&](TStream&) { backedUp = true; });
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
  EXPECT_THROW(SaveFileAtomically(target, [](TStream& s) { s.WriteBuffer("new", 3); },
                                  [](TStream&) { throw EInOutError("backup failed"); }),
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
