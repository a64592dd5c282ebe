// A grid run killed at each of its file steps: the repair of its base map, the first backup of
// an older target, the write of a new target and the removal of a killed run's leftover. After
// every death each map name holds a whole map (its old bytes or its new ones), and a rerun ends
// with exactly the files of a run that was never killed.

#include <gtest/gtest.h>

#include <map>

#include "gridtool/job/grid_run.h"
#include "gridtool/maps/map_boxes.h"
#include "gridtool/maps/map_layout.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/streams/file_steps.h"
#include "platform/streams/temp_names.h"
#include "platform/test_support/kill_points.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

using TFiles = std::map<std::string, Bytes>;

// Felucca & Trammel at full scale: a base map in the illegal format, an older first target and
// no second one, and the leftover of a run killed under an older version.
const std::string kBase = "MAP29361206-1.BMP";
const std::string kBadData = "MAP29361206-1_BAD_DATA.BMP";
const std::string kFirst = "MAP0-X1.BMP", kFirstBackup = "MAP0-X1.OLD", kSecond = "MAP1-X1.BMP";
const Bytes kOldFirst = {'o', 'l', 'd'};

void Arrange(const TempFolder& folder) {
  WriteBytes(folder.File(kBase), MakeMapFile(13, 6, RowStyle::Unpadded));
  WriteBytes(folder.File(kFirst), kOldFirst);
  WriteBytes(folder.File(kFirst + ".tmp"), {'l', 'e', 'f', 't'});
}

// The batch run with Felucca & Trammel at full scale ticked, when its base map is there.
void RunGrid(const std::string& folder) {
  TGridRequest request;
  request.MapFolder = folder;
  TMapBoxArray boxes;
  CheckBaseMaps(folder, mtNormal, boxes);
  TPresetGridRunEvents events;
  events.Maps[fcFeluccaTrammel][msFull] = boxes.IsEnabled(fcFeluccaTrammel, msFull);
  TGridRun(request, events).MakeMaps();
}

TFiles FilesOf(const TempFolder& folder) { return testing_support::FilesOf(folder.Path()); }

class GridRunKilled : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { SetUnnamedTempFilesAllowed(GetParam()); }
  void TearDown() override { SetUnnamedTempFilesAllowed(true); }
};

}  // namespace

TEST_P(GridRunKilled, AtAnyFileStepLosesNoMapAndARerunEndsAsACleanRun) {
  TempFolder clean;
  Arrange(clean);
  const TFiles before = FilesOf(clean);
  RunGrid(clean.Path());
  const TFiles after = FilesOf(clean);
  ASSERT_EQ(after.size(), 5u);  // base (repaired), bad data, two targets, one backup

  // Each name may hold only its bytes from before or after the run (or nothing where it had none).
  const auto wholeOrAbsent = [&](const TFiles& files, const std::string& name) {
    const auto found = files.find(name);
    if (found == files.end()) return !before.count(name);
    return (before.count(name) && found->second == before.at(name)) || found->second == after.at(name);
  };

  int steps = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(testing::Message() << "killed at file step " << step);
    TempFolder folder;
    Arrange(folder);
    if (!RunAndDieAtStep(step, RunGrid, folder.Path())) {
      EXPECT_EQ(FilesOf(folder), after) << "a run that was not killed";
      break;
    }
    steps = step;
    const TFiles killed = FilesOf(folder);
    for (const std::string& name : {kBase, kBadData, kFirst, kFirstBackup, kSecond})
      EXPECT_TRUE(wholeOrAbsent(killed, name)) << name;
    EXPECT_TRUE(killed.count(kBase) || killed.count(kBadData)) << "the base map's bytes are lost";
    for (const auto& [name, bytes] : killed) {
      if (after.count(name)) continue;
      bool temporary = false;
      for (const auto& [mapName, unused] : after) temporary = temporary || IsTempNameOf(name, mapName);
      EXPECT_TRUE(temporary) << "unexpected file " << name;
    }
    RunGrid(folder.Path());
    EXPECT_EQ(FilesOf(folder), after);
  }
  // The leftover's removal, the repair (file, flush, bad-data link, rename, folder), the backup
  // and two targets: the run must have been killed at every one of them. Windows writes each
  // rename through to the disk at once, with no step of flushing the folder after it.
#if defined(_WIN32)
  constexpr int kFolderSteps = 0;
#else
  constexpr int kFolderSteps = 2;
#endif
  EXPECT_GE(steps, 12 + kFolderSteps);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GridRunKilled, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "UnnamedTempFiles" : "UniquelyNamedTempFiles";
});
