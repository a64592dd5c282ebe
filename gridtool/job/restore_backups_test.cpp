#include "gridtool/job/restore_backups.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "gridtool/test_support/fake_grid_view.h"
#include "gridtool/test_support/test_maps.h"
#include "gridtool/window_logic/grid_tool.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/test_support/system_traits.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

using TFiles = FolderFiles;

TMapSelection AllMaps() {
  TMapSelection maps;
  for (auto& group : maps) group.fill(true);
  return maps;
}

std::vector<std::string> Restore(const std::string& folder, TMapType type, const TMapSelection& maps) {
  std::vector<std::string> steps;
  const char* outcomes[] = {"restored", "already equal", "no backup"};
  RestoreBackups(folder, type, maps, [&](const TRestoreStep& step) {
    steps.push_back(std::string(outcomes[static_cast<int>(step.outcome)]) + " " + step.target);
  });
  return steps;
}

void RunGrid(const std::string& folder) {
  TFakeGridView view;
  TGridTool tool(view);
  tool.MapFolder = folder;
  tool.RefreshMaps();
  for (TFacet facet = 0; facet < kFacetCount; ++facet)
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) view.boxes.SetTicked(facet, scale, true);
  tool.MakeActExecute();
}

}  // namespace

// Two runs over older targets, then restore: every target that stood before holds its old
// bytes again, with its old mode; a target that the run made new is named and left; the
// backups stay, so a later run and restore give the same again.
TEST(RestoreBackups, AfterRunsGivesBackTheOriginalTargetsByteForByte) {
  TempFolder folder;
  WriteBytes(folder.File("MAP29361206-1.BMP"), MakeMapFile(16, 8, RowStyle::Padded));
  WriteBytes(folder.File("MAP2097782-4.BMP"), MakeMapFile(6, 5, RowStyle::Unpadded));
  WriteBytes(folder.File("MAP0-X1.BMP"), {'z', 'e', 'r', 'o'});
  WriteBytes(folder.File("MAP1-X1.BMP"), {'o', 'n', 'e'});
  ASSERT_EQ(::chmod(folder.File("MAP1-X1.BMP").c_str(), 0600), 0);
  WriteBytes(folder.File("MAP4-NS4.BMP"), {'o', 't', 'h', 'e', 'r'});  // another type: not touched
  const TFiles original = FilesOf(folder.Path());

  RunGrid(folder.Path());
  RunGrid(folder.Path());
  const std::string f = folder.Path() + kPathDelim;
  EXPECT_EQ(Restore(folder.Path(), mtXRay, AllMaps()),
            (std::vector<std::string>{"restored " + f + "MAP0-X1.BMP", "restored " + f + "MAP1-X1.BMP",
                                      "no backup " + f + "MAP4-X4.BMP"}));
  TFiles now = FilesOf(folder.Path());
  for (const char* name : {"MAP0-X1.BMP", "MAP1-X1.BMP", "MAP4-NS4.BMP"})
    EXPECT_EQ(now.at(name), original.at(name)) << name;
  EXPECT_EQ(now.at("MAP0-X1.OLD"), original.at("MAP0-X1.BMP"));  // the backups stay
  if (HasPosixFileModes()) {
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("MAP1-X1.BMP").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder.File("MAP1-X1.OLD").c_str(), &info), 0);
    const ino_t backupInode = info.st_ino;
    ASSERT_EQ(::stat(folder.File("MAP1-X1.BMP").c_str(), &info), 0);
    EXPECT_NE(info.st_ino, backupInode);  // a copy: rewriting the target in place leaves the backup
  }

  EXPECT_EQ(Restore(folder.Path(), mtXRay, AllMaps()),
            (std::vector<std::string>{"already equal " + f + "MAP0-X1.BMP", "already equal " + f + "MAP1-X1.BMP",
                                      "no backup " + f + "MAP4-X4.BMP"}));
  RunGrid(folder.Path());
  Restore(folder.Path(), mtXRay, AllMaps());
  EXPECT_EQ(FilesOf(folder.Path()).at("MAP0-X1.BMP"), original.at("MAP0-X1.BMP"));
}

TEST(RestoreBackups, OnlyTheSelectedMapsOfTheTypeAndNeverInAHeldFolder) {
  TempFolder folder;
  WriteBytes(folder.File("MAP3-NS2.BMP"), {'n', 'e', 'w'});
  WriteBytes(folder.File("MAP3-NS2.OLD"), {'o', 'l', 'd'});
  WriteBytes(folder.File("MAP2-NS2.BMP"), {'n', 'e', 'w'});
  WriteBytes(folder.File("MAP2-NS2.OLD"), {'o', 'l', 'd'});
  TMapSelection malas{};
  malas[fcMalas][msHalf] = true;
  EXPECT_TRUE(Restore(folder.Path(), mtXRay, malas).empty());
  {
    const TFolderLock other(folder.Path());
    EXPECT_THROW(Restore(folder.Path(), mtNoStatics, malas), EFolderInUse);
  }
  EXPECT_EQ(Restore(folder.Path(), mtNoStatics, malas),
            std::vector<std::string>{"restored " + folder.File("MAP3-NS2.BMP")});
  EXPECT_EQ(ReadBytes(folder.File("MAP3-NS2.BMP")), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(ReadBytes(folder.File("MAP2-NS2.BMP")), (Bytes{'n', 'e', 'w'}));
}
