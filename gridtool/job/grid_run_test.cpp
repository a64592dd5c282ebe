// The batch run as its caller meets it: what it asks for at which moment, and what it tells, in
// order, without a window.

#include "gridtool/job/grid_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "gridtool/maps/map_catalogue.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/os/file_system.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

// Every question and every event, as a line; Felucca & Trammel at quarter scale and Malas at
// full scale are wanted. onNote lets a test see each line as it comes, onStopAsked answer the
// stop test.
class TRecordingEvents : public TGridRunEvents {
 public:
  bool WantsMap(TFacet facet, TMapScale scale) override {
    Note("wants " + std::to_string(facet) + std::to_string(scale));
    return (facet == fcFeluccaTrammel && scale == msQuarter) || (facet == fcMalas && scale == msFull);
  }
  TMapType BaseMapType() override {
    Note("base type");
    return mtNormal;
  }
  TMapType TargetMapType() override {
    Note("target type");
    return mtNoStatics;
  }
  void RunStarted() override { Note("run started"); }
  void JobStarted(TFacet facet, TMapScale scale) override {
    Note("job " + std::to_string(facet) + std::to_string(scale));
  }
  void StageStarted(TGridStage stage) override {
    const char* names[] = {"check", "repaired", "loading", "drawing", "reducing", "saving"};
    Note(names[static_cast<int>(stage)]);
  }
  void RowDrawn(std::int32_t row, std::int32_t percent) override {
    Note("row " + std::to_string(row) + " " + std::to_string(percent) + "%");
  }
  void ProcessMessages() override { Note("messages"); }
  TGridStop StopRequested() override {
    Note("stop?");
    return onStopAsked ? onStopAsked() : TGridStop::None;
  }
  void RunEnded(TGridRunEnd end) override { Note(end == TGridRunEnd::Completed ? "completed" : "cancelled"); }

  std::vector<std::string> log;
  std::function<void(const std::string&)> onNote;
  std::function<TGridStop()> onStopAsked;

 private:
  void Note(const std::string& line) {
    log.push_back(line);
    if (onNote) onNote(line);
  }
};

class GridRunEvents : public ::testing::Test {
 protected:
  GridRunEvents() {
    WriteBytes(GetBaseMapFileName(folder.Path(), fcFeluccaTrammel, mtNormal, msQuarter),
               MakeMapFile(8, 2, RowStyle::Padded));
    WriteBytes(GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull), MakeMapFile(9, 3, RowStyle::Unpadded));
    request.MapFolder = folder.Path();
    // A clock that stands still: of the drawing rows only the first and the last are told.
    request.ProgressClock = [] { return std::chrono::steady_clock::time_point{}; };
  }
  std::vector<std::string> Wants(const std::vector<const char*>& maps) const {
    std::vector<std::string> lines;
    for (const char* map : maps) lines.push_back(std::string("wants ") + map);
    return lines;
  }

  TempFolder folder;
  TGridRequest request;
  TRecordingEvents events;
};

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace

TEST_F(GridRunEvents, EachChoiceIsAskedForAtItsMomentAndEachStageToldInOrder) {
  TGridRun run(request, events);
  run.MakeMaps();
  const std::vector<std::string> expected = Joined({
      {"run started"},
      Wants({"00", "01", "02"}),
      {"base type", "job 02", "check", "loading", "row 0 50%", "messages", "stop?", "row 1 100%", "messages", "stop?",
       "reducing", "saving", "target type", "messages", "stop?"},
      Wants({"10", "11", "12", "20"}),
      {"base type", "job 20", "check", "repaired", "loading", "row 0 33%", "messages", "stop?", "messages", "stop?",
       "row 2 100%", "messages", "stop?", "reducing", "saving", "target type", "messages", "stop?"},
      Wants({"21", "22", "30", "31", "32"}),
      {"completed"},
  });
  EXPECT_EQ(events.log, expected);
  EXPECT_EQ(run.FileInWork(), "");
  EXPECT_TRUE(FileExists(folder.File("MAP0-NS4.BMP")));
  EXPECT_TRUE(FileExists(folder.File("MAP3-NS1.BMP")));
}

// A stop after a row ends the job there, with nothing saved and no file in work; after it the run
// asks for no further map, and says it was cancelled only for a Cancel.
TEST_F(GridRunEvents, AStopAfterARowEndsTheJobAndTheRun) {
  for (const TGridStop stop : {TGridStop::Cancel, TGridStop::Close}) {
    SCOPED_TRACE(static_cast<int>(stop));
    events.log.clear();
    events.onStopAsked = [stop] { return stop; };
    TGridRun run(request, events);
    run.MakeMaps();
    std::vector<std::string> expected = Joined({
        {"run started"},
        Wants({"00", "01", "02"}),
        {"base type", "job 02", "check", "loading", "row 0 50%", "messages", "stop?", "messages", "stop?"},
    });
    if (stop == TGridStop::Cancel) expected.push_back("cancelled");
    EXPECT_EQ(events.log, expected);
    EXPECT_EQ(run.FileInWork(), "");
    EXPECT_FALSE(FileExists(folder.File("MAP0-NS4.BMP")));
  }
}

// A Cancel or close pressed while a map is reduced or saved waits, as the user's input does, for
// the messages handled after the job: the run ends after that map, which is written, before the
// next map is asked for (the Malas map's rows are not repaired) or the run is told complete.
TEST_F(GridRunEvents, AStopPressedDuringTheReductionOrTheSavingEndsTheRunAfterThatMap) {
  const std::vector<std::string> first = Joined({
      {"run started"},
      Wants({"00", "01", "02"}),
      {"base type", "job 02", "check", "loading", "row 0 50%", "messages", "stop?", "row 1 100%", "messages", "stop?",
       "reducing", "saving", "target type", "messages", "stop?"},
  });
  const std::vector<std::string> both = Joined({
      first,
      Wants({"10", "11", "12", "20"}),
      {"base type", "job 20", "check", "repaired", "loading", "row 0 33%", "messages", "stop?", "messages", "stop?",
       "row 2 100%", "messages", "stop?", "reducing", "saving", "target type", "messages", "stop?"},
  });
  const struct {
    const char* job;    // the job, as logged
    const char* stage;  // the stage during which the stop is pressed
    TGridStop stop;
    std::vector<std::string> log;
    bool malasWritten;
  } cases[] = {
      {"job 02", "reducing", TGridStop::Cancel, Joined({first, {"cancelled"}}), false},
      {"job 02", "saving", TGridStop::Close, first, false},
      {"job 20", "reducing", TGridStop::Close, both, true},
      {"job 20", "saving", TGridStop::Cancel, Joined({both, {"cancelled"}}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.job) + " " + c.stage);
    TempFolder maps;
    WriteBytes(GetBaseMapFileName(maps.Path(), fcFeluccaTrammel, mtNormal, msQuarter),
               MakeMapFile(8, 2, RowStyle::Padded));
    WriteBytes(GetBaseMapFileName(maps.Path(), fcMalas, mtNormal, msFull), MakeMapFile(9, 3, RowStyle::Unpadded));
    TGridRequest here = request;
    here.MapFolder = maps.Path();
    events.log.clear();
    bool inJob = false, pressed = false, seen = false;
    events.onNote = [&](const std::string& line) {
      if (line.rfind("job ", 0) == 0) inJob = line == c.job;
      if (inJob && line == c.stage) pressed = true;
      if (pressed && line == "messages") seen = true;
    };
    events.onStopAsked = [&] { return seen ? c.stop : TGridStop::None; };
    TGridRun run(here, events);
    run.MakeMaps();
    EXPECT_EQ(events.log, c.log);
    EXPECT_EQ(run.FileInWork(), "");
    EXPECT_TRUE(FileExists(maps.File("MAP0-NS4.BMP")));
    EXPECT_EQ(FileExists(maps.File("MAP3-NS1.BMP")), c.malasWritten);
    EXPECT_EQ(FileExists(maps.File("MAP5243958-1_BAD_DATA.BMP")), c.malasWritten);
  }
}
