// The grid job and the layout repair when the disk, the folder or the files work against them:
// each ends with a clear error, keeps the files that stood before, and leaves no temporary file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "gridtool/job/grid_run.h"
#include "gridtool/maps/map_layout.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/os/exceptions.h"
#include "platform/test_support/faulty_folder.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Tokuno at full scale: base map MAP2097782-1.BMP, one target MAP4-X1.BMP.
const std::string kBase = "MAP2097782-1.BMP";
const std::string kTarget = "MAP4-X1.BMP";
const Bytes kOldTarget = {'o', 'l', 'd'};

// The grid job for one map of the folder, base type normal, target type X-ray.
void RunGridJob(const std::string& folder, TFacet facet = fcTokuno) {
  TGridRequest request;
  request.MapFolder = folder;
  TPresetGridRunEvents events;
  TGridRun(request, events).MakeGriddedMap(facet, msFull);
}

std::string MessageOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Exception& e) {
    return e.what();
  }
  return "no error";
}

class FaultyFolderRun : public testing::TestWithParam<FolderFault> {};

TEST_P(FaultyFolderRun, GridJobKeepsTheOldTargetAndMakesNoBackup) {
  FaultyFolder folder(GetParam());
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  const Bytes base = MakeMapFile(128, 128, RowStyle::Padded);
  WriteBytes(folder.File(kBase), base);
  WriteBytes(folder.File(kTarget), kOldTarget);
  folder.Break();
  const std::string message = MessageOf([&] { RunGridJob(folder.Path()); });
  folder.Mend();
  EXPECT_NE(message.find(folder.ExpectedReason()), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(folder.File(kTarget)), kOldTarget);
  EXPECT_EQ(ReadBytes(folder.File(kBase)), base);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{kBase, kTarget}));
}

TEST_P(FaultyFolderRun, RepairKeepsTheMapUnderItsOwnName) {
  FaultyFolder folder(GetParam());
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  const Bytes unpadded = MakeMapFile(127, 127, RowStyle::Unpadded);
  WriteBytes(folder.File(kBase), unpadded);
  folder.Break();
  ASSERT_TRUE(IsIllegalFormat(folder.File(kBase)));
  const std::string message = MessageOf([&] { FixIllegalFormat(folder.File(kBase)); });
  folder.Mend();
  EXPECT_NE(message.find(folder.ExpectedReason()), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(folder.File(kBase)), unpadded);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{kBase});
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyFolderRun,
                         testing::Values(FolderFault::ReadOnlyByMode, FolderFault::ReadOnlyMount, FolderFault::FullDisk,
                                         FolderFault::FileSizeLimit),
                         [](const testing::TestParamInfo<FolderFault>& info) { return FolderFaultName(info.param); });

// Entries that are not what the job expects where it expects a map file.
// The target lies in another folder (through a link) and the backup's folder is read-only: the
// backup can be neither linked (another file system) nor copied. The run stops naming both
// files and the reason, and the target is not replaced without its backup.
TEST(BackupThatCannotBeMade, StopsTheRunAndKeepsTheTarget) {
  FaultyFolder maps(FolderFault::ReadOnlyMount);
  if (!maps.SkipReason().empty()) GTEST_SKIP() << maps.SkipReason();
  TempFolder elsewhere;
  WriteBytes(maps.File(kBase), MakeMapFile(128, 128, RowStyle::Padded));
  WriteBytes(elsewhere.File("real.bmp"), kOldTarget);
  fs::create_symlink(elsewhere.File("real.bmp"), maps.File(kTarget));
  maps.Break();
  const std::string message = MessageOf([&] { RunGridJob(maps.Path()); });
  maps.Mend();
  EXPECT_NE(message.find(elsewhere.File("real.bmp")), std::string::npos) << message;
  EXPECT_NE(message.find(maps.File("MAP4-X1.OLD")), std::string::npos) << message;
  EXPECT_NE(message.find(maps.ExpectedReason()), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(elsewhere.File("real.bmp")), kOldTarget);
  EXPECT_EQ(ListFolder(elsewhere.Path()), std::vector<std::string>{"real.bmp"});
  EXPECT_EQ(maps.Names(), (std::vector<std::string>{kBase, kTarget}));
}

// Felucca & Trammel: the second target cannot take the new map once the first has it; the error
// says where the new map is.
TEST(SecondTargetThatCannotBeReplaced, ErrorNamesTheTargetThatHoldsTheNewMap) {
  TempFolder maps;
  WriteBytes(maps.File("MAP29361206-1.BMP"), MakeMapFile(128, 128, RowStyle::Padded));
  WriteBytes(maps.File("MAP0-X1.BMP"), kOldTarget);
  fs::create_directory(maps.File("MAP1-X1.BMP"));  // no file can be renamed over a folder
  const std::string message = MessageOf([&] { RunGridJob(maps.Path(), fcFeluccaTrammel); });
  EXPECT_NE(message.find("MAP1-X1.BMP"), std::string::npos) << message;
  EXPECT_NE(message.find("The new map is in \"" + maps.File("MAP0-X1.BMP") + "\" only."), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(maps.File("MAP0-X1.OLD")), kOldTarget);
  EXPECT_NE(ReadBytes(maps.File("MAP0-X1.BMP")), kOldTarget);
}

TEST(HostileEntries, EndWithAClearErrorAndLeaveTheFolderAsItWas) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> arrange;
    std::function<void(const TempFolder&)> run;
    std::string message;  // a part of the error's text
  };
  const auto gridJob = [](const TempFolder& f) { RunGridJob(f.Path()); };
  const auto repair = [](const TempFolder& f) { FixIllegalFormat(f.File(kBase)); };
  const auto folderAt = [](const std::string& path) {
    fs::create_directory(path);
    WriteBytes(path + "/inside", {1});
  };
  const Case cases[] = {
      {"base map is a folder", [&](const TempFolder& f) { folderAt(f.File(kBase)); }, gridJob, "Is a directory"},
      {"base map is a dangling link",
       [](const TempFolder& f) { fs::create_symlink(f.File("gone.bmp"), f.File(kBase)); }, gridJob,
       "No such file or directory"},
      {"target is a folder",
       [&](const TempFolder& f) {
         WriteBytes(f.File(kBase), MakeMapFile(8, 4, RowStyle::Padded));
         folderAt(f.File(kTarget));
       },
       gridJob, "Is a directory"},
      {"repair of a folder", [&](const TempFolder& f) { folderAt(f.File(kBase)); }, repair, "Is a directory"},
      {"repair of a map deleted after its check",
       [](const TempFolder& f) {
         WriteBytes(f.File(kBase), MakeMapFile(5, 3, RowStyle::Unpadded));
         ASSERT_TRUE(IsIllegalFormat(f.File(kBase)));
         fs::remove(f.File(kBase));
       },
       repair, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    c.arrange(folder);
    const std::vector<std::string> before = ListFolder(folder.Path());
    const std::string message = MessageOf([&] { c.run(folder); });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(ListFolder(folder.Path()), before);
    if (fs::is_directory(folder.File(kTarget))) {
      EXPECT_EQ(ListFolder(folder.File(kTarget)), std::vector<std::string>{"inside"});
    }
  }
}

// Maps that are links or have modes of their own: a link stays a link and the file it points to
// is replaced (or repaired) in its own folder; modes are kept; the backup and the bad-data copy
// stand beside the link, as plain files with the old bytes.
TEST(LinksAndModes, StayAsTheyWereAfterTheJob) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder& maps, const TempFolder& elsewhere)> arrange;
    std::function<void(const TempFolder& maps, const TempFolder& elsewhere)> check;
  };
  const Bytes padded = MakeMapFile(8, 4, RowStyle::Padded);
  const Bytes unpadded = MakeMapFile(7, 3, RowStyle::Unpadded);
  const auto modeOf = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::mask; };
  const auto put = [](const std::string& path, const Bytes& bytes, fs::perms mode) {
    WriteBytes(path, bytes);
    fs::permissions(path, mode);
  };
  const auto isMap = [](const std::string& path) { return ReadBytes(path).size() == 1078 + 32; };
  const Case cases[] = {
      {"target linked into another folder",
       [&](const TempFolder& maps, const TempFolder& elsewhere) {
         WriteBytes(maps.File(kBase), padded);
         put(elsewhere.File("real.bmp"), kOldTarget, fs::perms(0640));
         fs::create_symlink(elsewhere.File("real.bmp"), maps.File(kTarget));
       },
       [&](const TempFolder& maps, const TempFolder& elsewhere) {
         EXPECT_TRUE(fs::is_symlink(maps.File(kTarget)));
         EXPECT_TRUE(isMap(elsewhere.File("real.bmp")));
         EXPECT_EQ(modeOf(elsewhere.File("real.bmp")), fs::perms(0640));
         EXPECT_FALSE(fs::is_symlink(maps.File("MAP4-X1.OLD")));
         EXPECT_EQ(ReadBytes(maps.File("MAP4-X1.OLD")), kOldTarget);
         EXPECT_EQ(ListFolder(elsewhere.Path()), std::vector<std::string>{"real.bmp"});
       }},
      {"read-only target",
       [&](const TempFolder& maps, const TempFolder&) {
         WriteBytes(maps.File(kBase), padded);
         put(maps.File(kTarget), kOldTarget, fs::perms(0444));
       },
       [&](const TempFolder& maps, const TempFolder&) {
         EXPECT_TRUE(isMap(maps.File(kTarget)));
         EXPECT_EQ(modeOf(maps.File(kTarget)), fs::perms(0444));
         EXPECT_EQ(ReadBytes(maps.File("MAP4-X1.OLD")), kOldTarget);
       }},
      {"base map linked into another folder and repaired there",
       [&](const TempFolder& maps, const TempFolder& elsewhere) {
         put(elsewhere.File("base.bmp"), unpadded, fs::perms(0604));
         fs::create_symlink(elsewhere.File("base.bmp"), maps.File(kBase));
       },
       [&](const TempFolder& maps, const TempFolder& elsewhere) {
         EXPECT_TRUE(fs::is_symlink(maps.File(kBase)));
         EXPECT_FALSE(IsIllegalFormat(elsewhere.File("base.bmp")));
         EXPECT_EQ(modeOf(elsewhere.File("base.bmp")), fs::perms(0604));
         EXPECT_EQ(ReadBytes(maps.File("MAP2097782-1_BAD_DATA.BMP")), unpadded);
         EXPECT_EQ(ListFolder(elsewhere.Path()), std::vector<std::string>{"base.bmp"});
         EXPECT_EQ(ReadBytes(maps.File(kTarget)).size(), 1078u + 24u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder maps, elsewhere;
    c.arrange(maps, elsewhere);
    RunGridJob(maps.Path());
    c.check(maps, elsewhere);
  }
}

}  // namespace
