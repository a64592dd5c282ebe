// Source files that once broke the regeneration (found by fuzz/half_map_fuzzer), kept in
// halfmap/regressions/. Each must end as a finished map or an EForceBreak text, with the
// progress inside the range it announced, the old target kept on failure and no temporary file.

#include <gtest/gtest.h>

#include <filesystem>

#include "halfmap/force_break.h"
#include "halfmap/make_half_map.h"
#include "halfmap/test_support/recording_progress.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

TEST(HalfMapRegressions, EverySourceEndsCleanly) {
  const Bytes oldTarget = {'o', 'l', 'd'};
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VARKEL_HALFMAP_REGRESSIONS)) {
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    TempFolder folder;
    WriteBytes(folder.File("MAP29361206-1.BMP"), ReadBytes(entry.path().string()));
    WriteBytes(folder.File("MAP29361206-2.BMP"), oldTarget);
    halfmap_testing::TRecordingProgress progress;
    bool finished = true;
    try {
      MakeHalfMap(folder.Path(), "", progress, [] {});
    } catch (const EForceBreak&) {
      finished = false;
    }
    for (int position : progress.positions) {
      ASSERT_FALSE(progress.ranges.empty());
      EXPECT_GE(position, progress.ranges.back().first);
      EXPECT_LE(position, progress.ranges.back().second);
    }
    if (!finished) {
      EXPECT_EQ(ReadBytes(folder.File("MAP29361206-2.BMP")), oldTarget);
    }
    EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP29361206-1.BMP", "MAP29361206-2.BMP"}));
  }
  EXPECT_GT(files, 0) << "no regression files in " << VARKEL_HALFMAP_REGRESSIONS;
}
