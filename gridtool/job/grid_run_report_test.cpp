// What a run tells its listener, a run that writes its targets into another folder, and the
// plan of a run told in advance.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "gridtool/job/grid_run.h"
#include "gridtool/job/grid_run_plan.h"
#include "gridtool/maps/map_boxes.h"
#include "gridtool/maps/map_layout.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

using TFiles = FolderFiles;

// Every call, as a line: the names without their folder when they lie in it.
class TRecordingListener : public TGridRunListener {
 public:
  void MapStarted(TFacet facet, TMapScale scale, const std::string& baseMap) override {
    log.push_back("start " + std::to_string(facet) + std::to_string(scale) + " " + baseMap);
  }
  void BaseMapRepaired(const std::string& baseMap, const std::string& badData) override {
    log.push_back("repaired " + baseMap + " " + badData);
  }
  void BaseMapRepairedInMemory(const std::string& baseMap) override { log.push_back("repaired in memory " + baseMap); }
  void TargetStarted(const std::string& target) override { log.push_back("target " + target); }
  void TargetBackedUp(const std::string& target, const std::string& backup) override {
    log.push_back("backed up " + target + " " + backup);
  }
  void TargetWritten(const std::string& target) override { log.push_back("written " + target); }
  void MapFinished(TFacet facet, TMapScale scale) override {
    log.push_back("finished " + std::to_string(facet) + std::to_string(scale));
  }
  std::vector<std::string> log;
};

// Notes how a run ended.
class TEndRecorder : public TPresetGridRunEvents {
 public:
  void RunEnded(TGridRunEnd runEnd) override { end = runEnd; }
  std::optional<TGridRunEnd> end;
};

// The maps found in the folder and ticked, as the window's Make action reads them.
TMapSelection AvailableAndTicked(const std::string& folder, const std::vector<std::pair<TFacet, TMapScale>>& ticked) {
  TMapBoxArray boxes;
  CheckBaseMaps(folder, mtNormal, boxes);
  TMapSelection maps{};
  for (const auto& [facet, scale] : ticked) maps[facet][scale] = boxes.IsEnabled(facet, scale);
  return maps;
}

// Felucca & Trammel at full scale in the illegal format, an older first target and Malas at half
// scale, well formed.
class GridRunReport : public ::testing::Test {
 protected:
  GridRunReport() { request.MapFolder = maps.Path(); }
  void Arrange(const TempFolder& folder) {
    WriteBytes(folder.File("MAP29361206-1.BMP"), MakeMapFile(13, 6, RowStyle::Unpadded));
    WriteBytes(folder.File("MAP5243958-2.BMP"), MakeMapFile(8, 4, RowStyle::Padded));
  }
  void TickBoth() {
    events.Maps = AvailableAndTicked(request.MapFolder, {{fcFeluccaTrammel, msFull}, {fcMalas, msHalf}});
  }
  // The batch run, told to the recording listener.
  void MakeMaps() { TGridRun(request, events, &listener).MakeMaps(); }
  std::vector<std::string> Plan() {
    std::vector<std::string> steps;
    const char* verbs[] = {"repair", "repair in memory", "read", "back up", "keep", "write"};
    TGridRunPlan plan([&](const TPlannedStep& step) {
      steps.push_back(std::string(verbs[static_cast<int>(step.action)]) + " " + step.file +
                      (step.other.empty() ? "" : " " + step.other));
    });
    TGridRequest dryRun = request;
    dryRun.DryRun = true;
    TGridRun(dryRun, events, &plan).MakeMaps();
    return steps;
  }

  TempFolder maps, out;
  TGridRequest request;
  TPresetGridRunEvents events;
  TRecordingListener listener;
};

}  // namespace

TEST_F(GridRunReport, TheListenerHearsEveryRepairBackupAndWriteInOrder) {
  Arrange(maps);
  WriteBytes(maps.File("MAP0-X1.BMP"), {'o', 'l', 'd'});
  TickBoth();
  MakeMaps();
  const std::string m = maps.Path() + kPathDelim;
  EXPECT_EQ(listener.log, (std::vector<std::string>{
                              "start 00 " + m + "MAP29361206-1.BMP",
                              "repaired " + m + "MAP29361206-1.BMP " + m + "MAP29361206-1_BAD_DATA.BMP",
                              "target " + m + "MAP0-X1.BMP",
                              "backed up " + m + "MAP0-X1.BMP " + m + "MAP0-X1.OLD",
                              "written " + m + "MAP0-X1.BMP",
                              "target " + m + "MAP1-X1.BMP",
                              "written " + m + "MAP1-X1.BMP",
                              "finished 00",
                              "start 21 " + m + "MAP5243958-2.BMP",
                              "target " + m + "MAP3-X2.BMP",
                              "written " + m + "MAP3-X2.BMP",
                              "finished 21",
                          }));
}

// --out: the map folder is only read; the targets and their backups go to the other folder and
// are the same maps as a run in place writes.
TEST_F(GridRunReport, TargetsGoToTheOutFolderAndTheMapFolderStaysByteForByte) {
  TempFolder inPlace;
  Arrange(inPlace);
  {
    TGridRequest placeRequest;
    placeRequest.MapFolder = inPlace.Path();
    TPresetGridRunEvents placeEvents;
    placeEvents.Maps = AvailableAndTicked(inPlace.Path(), {{fcFeluccaTrammel, msFull}, {fcMalas, msHalf}});
    TGridRun(placeRequest, placeEvents).MakeMaps();
  }

  Arrange(maps);
  WriteBytes(out.File("MAP1-X1.BMP"), {'o', 'l', 'd'});
  const TFiles before = FilesOf(maps.Path());
  request.OutFolder = out.Path();
  TickBoth();
  TEndRecorder ends;
  ends.Maps = events.Maps;
  TGridRun(request, ends, &listener).MakeMaps();
  EXPECT_EQ(FilesOf(maps.Path()), before);
  EXPECT_EQ(ends.end, std::optional<TGridRunEnd>(TGridRunEnd::Completed));
  const TFiles written = FilesOf(out.Path());
  EXPECT_EQ(ListFolder(out.Path()),
            (std::vector<std::string>{"MAP0-X1.BMP", "MAP1-X1.BMP", "MAP1-X1.OLD", "MAP3-X2.BMP"}));
  for (const char* name : {"MAP0-X1.BMP", "MAP1-X1.BMP", "MAP3-X2.BMP"})
    EXPECT_EQ(written.at(name), ReadBytes(inPlace.File(name))) << name;
  EXPECT_EQ(written.at("MAP1-X1.OLD"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(listener.log.at(1), "repaired in memory " + maps.File("MAP29361206-1.BMP"));
  EXPECT_EQ(listener.log.at(2), "target " + out.File("MAP0-X1.BMP"));
}

TEST_F(GridRunReport, ARunWritingElsewhereHoldsBothFolders) {
  Arrange(maps);
  request.OutFolder = out.Path();
  TickBoth();
  for (const std::string& held : {maps.Path(), out.Path()}) {
    SCOPED_TRACE(held);
    const TFolderLock other(held);
    EXPECT_THROW(MakeMaps(), EFolderInUse);
    EXPECT_TRUE(ListFolder(out.Path()).empty());
  }
  // The same folder under another spelling is the map folder itself: held once, written in place.
  request.OutFolder = maps.Path() + "/./";
  EXPECT_FALSE(request.WritesElsewhere());
  MakeMaps();
  EXPECT_TRUE(std::filesystem::exists(maps.File("MAP29361206-1_BAD_DATA.BMP")));
  EXPECT_TRUE(std::filesystem::exists(maps.File("MAP3-X2.BMP")));
}

TEST_F(GridRunReport, ThePlanNamesWhatTheRunWouldDoAndTouchesNothing) {
  Arrange(maps);
  WriteBytes(maps.File("MAP0-X1.BMP"), {'o', 'l', 'd'});
  WriteBytes(maps.File("MAP1-X1.BMP"), {'n', 'e', 'w'});
  WriteBytes(maps.File("MAP1-X1.OLD"), {'f', 'i', 'r', 's', 't'});
  TickBoth();
  const TFiles before = FilesOf(maps.Path());
  const std::string m = maps.Path() + kPathDelim;
  EXPECT_EQ(Plan(), (std::vector<std::string>{
                        "repair " + m + "MAP29361206-1.BMP " + m + "MAP29361206-1_BAD_DATA.BMP",
                        "back up " + m + "MAP0-X1.BMP " + m + "MAP0-X1.OLD",
                        "write " + m + "MAP0-X1.BMP",
                        "keep " + m + "MAP1-X1.OLD",
                        "write " + m + "MAP1-X1.BMP",
                        "read " + m + "MAP5243958-2.BMP",
                        "write " + m + "MAP3-X2.BMP",
                    }));
  EXPECT_EQ(FilesOf(maps.Path()), before);

  request.OutFolder = out.Path();
  const std::string o = out.Path() + kPathDelim;
  EXPECT_EQ(Plan(), (std::vector<std::string>{
                        "repair in memory " + m + "MAP29361206-1.BMP",
                        "write " + o + "MAP0-X1.BMP",
                        "write " + o + "MAP1-X1.BMP",
                        "read " + m + "MAP5243958-2.BMP",
                        "write " + o + "MAP3-X2.BMP",
                    }));

  // The plan meets the error the run would meet.
  WriteBytes(maps.File("MAP5243958-2.BMP"), {});
  EXPECT_THROW(Plan(), EReadError);
  EXPECT_TRUE(ListFolder(out.Path()).empty());
}

// The plan is the run done in memory: a target that already holds its new map is not backed
// up, and a map the run cannot read ends the plan with the run's error.
TEST_F(GridRunReport, ThePlanComparesEachTargetWithItsNewMapAndMeetsTheErrorsOfTheRun) {
  Arrange(maps);
  TickBoth();
  MakeMaps();  // the targets written, the Felucca & Trammel map repaired on disk
  listener.log.clear();
  const std::string m = maps.Path() + kPathDelim;
  EXPECT_EQ(Plan(), (std::vector<std::string>{
                        "read " + m + "MAP29361206-1.BMP",
                        "write " + m + "MAP0-X1.BMP",
                        "write " + m + "MAP1-X1.BMP",
                        "read " + m + "MAP5243958-2.BMP",
                        "write " + m + "MAP3-X2.BMP",
                    }));
  EXPECT_TRUE(listener.log.empty());  // the run's own listener hears nothing of a plan
  EXPECT_FALSE(request.DryRun);

  // Another offset makes other maps: now each target would be backed up.
  request.DeltaY = 2;
  EXPECT_EQ(Plan()[1], "back up " + m + "MAP0-X1.BMP " + m + "MAP0-X1.OLD");

  // Rows without their padding and cut short: the repair would fail on them, after the first map.
  Bytes cut = MakeMapFile(8, 4, RowStyle::Unpadded);
  cut.resize(cut.size() - 10);
  WriteBytes(maps.File("MAP5243958-2.BMP"), cut);
  const TFiles before = FilesOf(maps.Path());
  std::vector<std::string> steps;
  TGridRunPlan plan([&](const TPlannedStep& step) { steps.push_back(step.file); });
  request.DryRun = true;
  TGridRun run(request, events, &plan);
  EXPECT_THROW(run.MakeMaps(), EReadError);
  EXPECT_EQ(steps.size(), 5u);  // the first map's read, backups and writes
  EXPECT_EQ(run.FileInWork(), maps.File("MAP5243958-2.BMP"));
  EXPECT_EQ(FilesOf(maps.Path()), before);
}

// Every listener hears each base map's size once it is loaded (the plan reads a base map there),
// and the plan marks a target that would get the very bytes it holds, whether its backup stands
// or not.
TEST_F(GridRunReport, EachBaseMapsSizeIsToldAndThePlanMarksATargetThatWouldGetTheBytesItHolds) {
  Arrange(maps);
  TickBoth();
  MakeMaps();  // the targets written, the Felucca & Trammel map repaired on disk
  WriteBytes(maps.File("MAP1-X1.OLD"), {'f'});
  WriteBytes(maps.File("MAP3-X2.BMP"), {'x'});

  class TPlanWithSizes : public TGridRunPlan {
   public:
    using TGridRunPlan::TGridRunPlan;
    void BaseMapLoaded(const std::string& baseMap, TMapSize size) override {
      TGridRunPlan::BaseMapLoaded(baseMap, size);
      sizes.push_back(baseMap + " " + std::to_string(size.Width) + " x " + std::to_string(size.Height));
    }
    std::vector<std::string> sizes;
  };
  std::vector<std::string> steps;
  const char* verbs[] = {"repair", "repair in memory", "read", "back up", "keep", "write"};
  TPlanWithSizes plan([&](const TPlannedStep& step) {
    steps.push_back(std::string(verbs[static_cast<int>(step.action)]) + " " + step.file +
                    (step.other.empty() ? "" : " " + step.other) + (step.unchanged ? " (unchanged)" : ""));
  });
  request.DryRun = true;
  TGridRun(request, events, &plan).MakeMaps();
  const std::string m = maps.Path() + kPathDelim;
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "read " + m + "MAP29361206-1.BMP",
                       "write " + m + "MAP0-X1.BMP (unchanged)",
                       "keep " + m + "MAP1-X1.OLD",
                       "write " + m + "MAP1-X1.BMP (unchanged)",
                       "read " + m + "MAP5243958-2.BMP",
                       "back up " + m + "MAP3-X2.BMP " + m + "MAP3-X2.OLD",
                       "write " + m + "MAP3-X2.BMP",
                   }));
  EXPECT_EQ(plan.sizes, (std::vector<std::string>{m + "MAP29361206-1.BMP 13 x 6", m + "MAP5243958-2.BMP 8 x 4"}));
}
