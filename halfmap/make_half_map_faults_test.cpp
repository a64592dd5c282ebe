// The half-scale regeneration when the folder or the source works against it: a clear text,
// the old target kept, and no temporary file left behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "halfmap/force_break.h"
#include "halfmap/make_half_map.h"
#include "halfmap/test_support/recording_progress.h"
#include "halfmap/test_support/test_maps.h"
#include "platform/test_support/faulty_folder.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::string kSource = "MAP29361206-1.BMP";
const std::string kTarget = "MAP29361206-2.BMP";
const Bytes kOldTarget = {'o', 'l', 'd'};

std::string Regenerate(const std::string& folder) {
  halfmap_testing::TRecordingProgress progress;
  try {
    MakeHalfMap(folder, "", progress, [] {});
  } catch (const EForceBreak& e) {
    return e.Message();
  }
  return "";
}

class HalfMapInFaultyFolder : public testing::TestWithParam<FolderFault> {};

TEST_P(HalfMapInFaultyFolder, KeepsTheOldTargetAndLeavesNoTemporaryFile) {
  FaultyFolder folder(GetParam());
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  const Bytes source = halfmap_testing::MakeMapBytes(256, 256);  // a target of 17462 bytes
  WriteBytes(folder.File(kSource), source);
  WriteBytes(folder.File(kTarget), kOldTarget);
  folder.Break(8192);
  const std::string text = Regenerate(folder.Path());
  folder.Mend();
  const bool readOnly = GetParam() == FolderFault::ReadOnlyByMode || GetParam() == FolderFault::ReadOnlyMount;
  EXPECT_EQ(text, readOnly ? kFileOpenError : kWriteFileError);
  EXPECT_EQ(ReadBytes(folder.File(kTarget)), kOldTarget);
  EXPECT_EQ(ReadBytes(folder.File(kSource)), source);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{kSource, kTarget}));
}

INSTANTIATE_TEST_SUITE_P(Faults, HalfMapInFaultyFolder,
                         testing::Values(FolderFault::ReadOnlyByMode, FolderFault::ReadOnlyMount, FolderFault::FullDisk,
                                         FolderFault::FileSizeLimit),
                         [](const testing::TestParamInfo<FolderFault>& info) { return FolderFaultName(info.param); });

// A full disk is named in the detail in the system's own words, whatever system it is.
TEST(MakeHalfMap, FullDiskIsNamedInTheSystemsWords) {
  FaultyFolder folder(FolderFault::FullDisk);
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  WriteBytes(folder.File(kSource), halfmap_testing::MakeMapBytes(256, 256));
  folder.Break(8192);
  halfmap_testing::TRecordingProgress progress;
  try {
    MakeHalfMap(folder.Path(), "", progress, [] {});
    ADD_FAILURE() << "wrote a map onto a full disk";
  } catch (const EForceBreak& e) {
    EXPECT_EQ(e.Message(), kWriteFileError);
    EXPECT_NE(e.Detail().find(folder.ExpectedReason()), std::string::npos) << e.Detail();
    EXPECT_NE(e.Detail().find(kTarget), std::string::npos) << e.Detail();
  }
  folder.Mend();
  EXPECT_EQ(folder.Names(), std::vector<std::string>{kSource});
}

TEST(MakeHalfMap, SourceThatIsAFolderOrADanglingLinkIsAFileOpenError) {
  const std::function<void(const TempFolder&)> sources[] = {
      [](const TempFolder& f) {
        fs::create_directory(f.File(kSource));
        WriteBytes(f.File(kSource) + "/inside", {1});
      },
      [](const TempFolder& f) { fs::create_symlink(f.File("gone.bmp"), f.File(kSource)); },
  };
  for (const auto& arrange : sources) {
    TempFolder folder;
    arrange(folder);
    WriteBytes(folder.File(kTarget), kOldTarget);
    const std::vector<std::string> before = ListFolder(folder.Path());
    EXPECT_EQ(Regenerate(folder.Path()), kFileOpenError);
    EXPECT_EQ(ListFolder(folder.Path()), before);
    EXPECT_EQ(ReadBytes(folder.File(kTarget)), kOldTarget);
  }
}

// A target that is a link stays one, the file it points to replaced in its own folder; a
// target's mode is kept.
TEST(MakeHalfMap, TargetLinksAndModesStayAsTheyWere) {
  struct Case {
    const char* name;
    bool linked;
    fs::perms mode;
  };
  for (const Case& c :
       {Case{"linked target, 0640", true, fs::perms(0640)}, Case{"read-only target", false, fs::perms(0444)}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder, elsewhere;
    WriteBytes(folder.File(kSource), halfmap_testing::MakeMapBytes(12, 5));
    const std::string file = c.linked ? elsewhere.File("real.bmp") : folder.File(kTarget);
    WriteBytes(file, kOldTarget);
    fs::permissions(file, c.mode);
    if (c.linked) fs::create_symlink(file, folder.File(kTarget));
    EXPECT_EQ(Regenerate(folder.Path()), "");
    EXPECT_EQ(fs::is_symlink(folder.File(kTarget)), c.linked);
    EXPECT_EQ(ReadBytes(file).size(), 1094u);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, c.mode);
    EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{kSource, kTarget}));
    EXPECT_EQ(ListFolder(elsewhere.Path()),
              c.linked ? std::vector<std::string>{"real.bmp"} : std::vector<std::string>{});
  }
}

}  // namespace
