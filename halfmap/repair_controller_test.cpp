#include "halfmap/repair_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>

#include "halfmap/force_break.h"
#include "halfmap/half_map_names.h"
#include "halfmap/test_support/recording_progress.h"
#include "halfmap/test_support/test_maps.h"
#include "mapfiles/default_map_folder.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/temp_names.h"
#include "platform/test_support/kill_points.h"
#include "platform/test_support/temp_folder.h"
#include "platform/test_support/ui_language_scope.h"

namespace {

using halfmap_testing::TRecordingProgress;
using halfmap_testing::WriteMap;
using testing_support::ListFolder;
using testing_support::TempFolder;

class TFakeView : public TRepairView {
 public:
  void SetRowEnabled(int row, bool enabled) override { rows.at(static_cast<std::size_t>(row)) = enabled; }
  TProgressSink& RowProgress(int row) override { return bars.at(static_cast<std::size_t>(row)); }
  void SetRunEnabled(bool enabled) override { runEnabled = enabled; }
  void FocusRun() override { runFocused = runEnabled; }
  void FocusButton2() override { breakFocused = !captions.empty() && captions.back() == kBreakCaption; }
  void SetButton2Caption(const std::string& caption) override { captions.push_back(caption); }
  void SetStatusText(const std::string& text) override { status = text; }
  void SetStatusDetail(const std::string& text) override { detail = text; }
  void Close() override { ++closes; }
  void ProcessMessages() override {
    ++pendingCalls;
    if (onPendingEvents) onPendingEvents();
  }
  void PostCheckMaps() override { ++posts; }
  bool ChooseFolder(const std::string& title, const std::string& initialFolder, std::string& chosen) override {
    questions.push_back(title + " | " + initialFolder);
    if (answer.empty()) return false;
    chosen = answer;
    return true;
  }
  void ShowMapFolder(const std::string& folder) override { shownFolder = folder; }

  std::array<bool, 3> rows{true, true, true};
  std::array<TRecordingProgress, 3> bars;
  bool runEnabled = false;
  bool runFocused = false;    // focus given to the run button while it was enabled
  bool breakFocused = false;  // focus given to Button2 while it read 中断
  std::vector<std::string> captions;
  std::string status;
  std::string detail = "none yet";
  int closes = 0, pendingCalls = 0, posts = 0;
  std::function<void()> onPendingEvents;
  std::vector<std::string> questions;  // title | preselected folder, per question
  std::string answer;                  // the folder chosen; empty: Cancel
  std::string shownFolder;
};

// Writes the full-scale maps named by letters (a 12 x 6 map each) into folder.
void PutMaps(const TempFolder& folder, std::initializer_list<const char*> letters) {
  for (const char* l : letters) WriteMap(HalfMapSourceName(folder.Path(), l), 12, 6);
}

TEST(RepairController, OnlyTheFirstShowingPostsTheMapCheck) {
  TFakeView view;
  TempFolder folder;
  TRepairController form(view, folder.Path());
  EXPECT_EQ(form.RunState(), TRunState::rsReady);
  EXPECT_TRUE(form.FirstShow());
  form.FormShow();
  form.FormShow();  // shown again after being minimised
  EXPECT_FALSE(form.FirstShow());
  EXPECT_EQ(view.posts, 1);
  EXPECT_EQ(view.status, "");
}

TEST(RepairController, MapCheckEnablesTheRowsWhoseFullScaleMapExists) {
  struct Case {
    std::initializer_list<const char*> present;
    std::array<bool, 3> rows;
  };
  const Case cases[] = {
      {{}, {false, false, false}},
      {{"NS"}, {false, true, false}},
      {{"", "X"}, {true, false, true}},
      {{"", "NS", "X"}, {true, true, true}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    PutMaps(folder, c.present);
    TFakeView view;
    TRepairController form(view, folder.Path());
    form.CheckMaps();
    EXPECT_EQ(view.rows, c.rows);
    const bool any = c.rows[0] || c.rows[1] || c.rows[2];
    EXPECT_EQ(view.runEnabled, any);
    EXPECT_EQ(view.runFocused, any);  // the window opens ready to run
    EXPECT_EQ(view.status, any ? kReadyStatus : kNoMapStatus);
    EXPECT_EQ(form.RunState(), any ? TRunState::rsReady : TRunState::rsNoMap);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(form.RowEnabled(row), c.rows[static_cast<std::size_t>(row)]);
  }
}

TEST(RepairController, TheProgramsOwnFolderWithoutMapsAsksOnceForTheMapFolder) {
  using TOrigin = TRepairController::TFolderOrigin;
  struct Case {
    const char* name;
    TOrigin origin;
    bool mapsAtHome;     // the folder the window starts with holds the no-statics map
    bool answerHasMaps;  // the folder answered holds it (when answered)
    bool answer;         // false: Cancel
    int questions;
    bool found;
    bool movesToAnswer;
  };
  const Case cases[] = {
      {"named folder, no map: no question", TOrigin::Named, false, false, true, 0, false, false},
      {"own folder with a map: no question", TOrigin::ProgramFolder, true, false, true, 0, true, false},
      {"own folder, no map, Cancel", TOrigin::ProgramFolder, false, false, false, 1, false, false},
      {"own folder, no map, a map folder chosen", TOrigin::ProgramFolder, false, true, true, 1, true, true},
      {"own folder, no map, another empty folder chosen", TOrigin::ProgramFolder, false, false, true, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder home, chosen;
    if (c.mapsAtHome) PutMaps(home, {"NS"});
    if (c.answerHasMaps) PutMaps(chosen, {"NS"});
    TFakeView view;
    if (c.answer) view.answer = chosen.Path();
    TRepairController form(view, home.Path() + kPathDelim, {}, c.origin);
    EXPECT_EQ(view.shownFolder, home.Path() + kPathDelim);
    form.CheckMaps();
    ASSERT_EQ(view.questions.size(), static_cast<std::size_t>(c.questions));
    if (c.questions == 1) {
      EXPECT_EQ(view.questions[0], "UOAMのマップのあるフォルダを選択 | " + home.Path() + kPathDelim);
    }
    const std::string folder = (c.movesToAnswer ? chosen.Path() : home.Path()) + kPathDelim;
    EXPECT_EQ(form.Folder(), folder);
    EXPECT_EQ(view.shownFolder, folder);
    EXPECT_EQ(view.status, c.found ? kReadyStatus : kNoMapStatus);
    EXPECT_EQ(view.rows, (std::array<bool, 3>{false, c.found, false}));
    form.CheckMaps();  // a second check never asks again
    EXPECT_EQ(view.questions.size(), static_cast<std::size_t>(c.questions));
    if (!c.found) continue;
    form.Button1Click();  // the run works in the folder of the maps
    EXPECT_EQ(view.status, kDoneStatus);
    EXPECT_TRUE(FileExists(HalfMapTargetName(folder, "NS")));
  }
}

// A drop before the run moves the window to the folder the names stand for, found maps or not;
// once the run has begun the folder stays.
TEST(RepairController, DroppedFolderBeforeTheRunBecomesTheFolderAndItsMapsAreChecked) {
  TempFolder home, maps, empty;
  PutMaps(home, {"", "NS", "X"});
  PutMaps(maps, {"X"});
  testing_support::WriteBytes(maps.File("notes.txt"), {0});
  const std::string homeFolder = home.Path() + kPathDelim;
  struct Case {
    const char* what;
    std::vector<std::string> dropped;
    std::string folder;  // the folder after the drop
    bool found;          // it holds a full-scale map
  };
  const Case cases[] = {
      {"a folder with a map", {maps.Path()}, maps.Path() + kPathDelim, true},
      {"a map file", {HalfMapSourceName(maps.Path(), "X")}, maps.Path() + kPathDelim, true},
      {"a folder without maps", {empty.Path()}, empty.Path() + kPathDelim, false},
      {"a file that is no map", {maps.File("notes.txt")}, homeFolder, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFakeView view;
    TRepairController form(view, homeFolder, {}, TRepairController::TFolderOrigin::ProgramFolder);
    form.CheckMaps();
    ASSERT_TRUE(view.runEnabled);
    const bool taken = c.folder != homeFolder;
    EXPECT_EQ(form.AcceptsDroppedFiles(c.dropped), taken);
    EXPECT_EQ(form.FormDropFiles(c.dropped), taken);
    EXPECT_EQ(form.Folder(), c.folder);
    EXPECT_EQ(view.shownFolder, c.folder);
    EXPECT_TRUE(view.questions.empty());  // a dropped folder without maps is not questioned
    EXPECT_EQ(view.runEnabled, c.found);
    EXPECT_EQ(view.status, c.found ? kReadyStatus : kNoMapStatus);
    EXPECT_EQ(form.RunState(), c.found ? TRunState::rsReady : TRunState::rsNoMap);
    EXPECT_EQ(view.rows, (c.folder == homeFolder ? std::array<bool, 3>{true, true, true}
                                                 : std::array<bool, 3>{false, false, c.found}));
  }

  // From no map to the maps; then during and after the one run the folder stays.
  TFakeView view;
  TRepairController form(view, empty.Path());
  form.CheckMaps();
  ASSERT_EQ(form.RunState(), TRunState::rsNoMap);
  ASSERT_TRUE(form.FormDropFiles({maps.Path()}));
  ASSERT_TRUE(view.runEnabled);
  bool takenDuringRun = true;
  view.onPendingEvents = [&] { takenDuringRun = form.FormDropFiles({home.Path()}); };
  form.Button1Click();
  EXPECT_FALSE(takenDuringRun);
  EXPECT_EQ(view.status, kDoneStatus);
  EXPECT_TRUE(FileExists(HalfMapTargetName(maps.Path(), "X")));
  EXPECT_FALSE(form.AcceptsDroppedFiles({home.Path()}));
  EXPECT_FALSE(form.FormDropFiles({home.Path()}));
  EXPECT_EQ(form.Folder(), maps.Path() + kPathDelim);
}

TEST(RepairController, ButtonTwoClosesTheWindowWhenNoRunGoesOn) {
  TempFolder folder;
  TFakeView view;
  TRepairController form(view, folder.Path());
  form.Button2Click();  // rsReady
  form.CheckMaps();     // no maps: rsNoMap
  form.Button2Click();
  EXPECT_EQ(view.closes, 2);
}

TEST(RepairController, RunMakesTheFoundRowsAloneAndEndsDone) {
  TempFolder folder;
  PutMaps(folder, {"NS"});
  TFakeView view;
  TRepairController form(view, folder.Path());
  form.CheckMaps();
  bool buttonDuringRun = true;
  view.onPendingEvents = [&] {
    EXPECT_EQ(form.RunState(), TRunState::rsRunning);
    buttonDuringRun = buttonDuringRun && !view.runEnabled && view.captions.back() == kBreakCaption;
  };
  form.Button1Click();

  EXPECT_TRUE(buttonDuringRun);
  EXPECT_TRUE(view.breakFocused);  // Enter or Space breaks the run
  EXPECT_EQ(view.status, kDoneStatus);
  EXPECT_EQ(view.detail, "");
  EXPECT_EQ(form.FileInWork(), "");
  EXPECT_EQ(view.captions, (std::vector<std::string>{kBreakCaption, kQuitCaption}));
  EXPECT_FALSE(view.runEnabled);
  EXPECT_EQ(form.RunState(), TRunState::rsDone);
  EXPECT_EQ(view.pendingCalls, 1 + 6);  // before the headers and before each of the 6 rows
  EXPECT_TRUE(view.bars[0].ranges.empty());
  EXPECT_EQ(view.bars[1].ranges, (std::vector<std::pair<int, int>>{{0, 2}}));
  EXPECT_TRUE(view.bars[2].ranges.empty());
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP29361206-NS1.BMP", "MAP29361206-NS2.BMP"}));
  form.Button2Click();
  EXPECT_EQ(view.closes, 1);
}

// The bars move at the pace of the clock, and always reach their end; the break check, which
// handles the window's messages, still comes before every row.
TEST(RepairController, TheBarsArePacedButEveryRowHandlesTheWindowsMessages) {
  TempFolder folder;
  WriteMap(HalfMapSourceName(folder.Path(), "X"), 12, 40);
  struct TCase {
    const char* what;
    std::chrono::milliseconds step;  // how far the clock moves at each look
    std::vector<int> positions;
  };
  const TCase cases[] = {
      {"a clock that stands still: the first position and the last", std::chrono::milliseconds(0), {0, 19}},
      {"a slow machine: every position", std::chrono::milliseconds(40), {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                                         10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TFakeView view;
    TRepairController form(view, folder.Path());
    std::chrono::steady_clock::time_point now;
    form.SetProgressClock([&] { return now += c.step; });
    form.CheckMaps();
    form.Button1Click();
    EXPECT_EQ(view.status, kDoneStatus);
    EXPECT_EQ(view.bars[2].ranges, (std::vector<std::pair<int, int>>{{0, 19}}));
    EXPECT_EQ(view.bars[2].positions, c.positions);
    EXPECT_EQ(view.pendingCalls, 1 + 40);
  }
}

TEST(RepairController, BreakStopsTheRunAtTheNextRowAndSkipsTheOtherRows) {
  TempFolder folder;
  PutMaps(folder, {"", "NS", "X"});
  TFakeView view;
  TRepairController form(view, folder.Path());
  form.CheckMaps();
  // A click on Button2 arrives among the events handled before the first map's second row.
  view.onPendingEvents = [&] {
    if (view.pendingCalls == 3) form.Button2Click();
  };
  form.Button1Click();

  EXPECT_EQ(view.status, kBreakText);
  EXPECT_EQ(view.pendingCalls, 3);
  EXPECT_EQ(view.bars[0].positions, (std::vector<int>{0}));
  EXPECT_TRUE(view.bars[1].ranges.empty());
  EXPECT_TRUE(view.bars[2].ranges.empty());
  EXPECT_EQ(view.captions.back(), kQuitCaption);
  EXPECT_EQ(form.RunState(), TRunState::rsDone);
  EXPECT_EQ(view.closes, 0);
  EXPECT_EQ(ListFolder(folder.Path()).size(), 3u);  // the three sources, no target, no temporary file
  form.Button2Click();
  EXPECT_EQ(view.closes, 1);
}

TEST(RepairController, CloseIsGrantedWhenNoRunGoesOn) {
  TempFolder folder;
  PutMaps(folder, {"NS"});
  TFakeView view;
  TRepairController form(view, folder.Path());
  EXPECT_TRUE(form.FormCloseQuery());  // rsReady
  form.CheckMaps();
  form.Button1Click();
  EXPECT_TRUE(form.FormCloseQuery());  // rsDone
  EXPECT_FALSE(form.BreakRequested());
  EXPECT_EQ(view.closes, 0);
}

TEST(RepairController, CloseDuringARunBreaksItAndClosesOnceItHasStopped) {
  TempFolder folder;
  PutMaps(folder, {"", "NS", "X"});
  TFakeView view;
  TRepairController form(view, folder.Path());
  form.CheckMaps();
  int refusedCloses = 0;
  // The close box is clicked among the events handled before the first map's second row, twice.
  view.onPendingEvents = [&] {
    if (view.pendingCalls != 3) return;
    refusedCloses += form.FormCloseQuery() ? 0 : 1;
    refusedCloses += form.FormCloseQuery() ? 0 : 1;
    EXPECT_EQ(view.closes, 0);  // the window stays while the run goes on
  };
  form.Button1Click();

  EXPECT_EQ(refusedCloses, 2);
  EXPECT_EQ(view.pendingCalls, 3);
  EXPECT_EQ(view.status, kBreakText);
  EXPECT_EQ(view.captions.back(), kQuitCaption);
  EXPECT_EQ(form.RunState(), TRunState::rsDone);
  EXPECT_EQ(view.closes, 1);
  EXPECT_EQ(ListFolder(folder.Path()).size(), 3u);  // the three sources, no target, no temporary file
  EXPECT_TRUE(form.FormCloseQuery());               // the close that follows goes through
}

TEST(RepairController, FailureOfARowShowsItsTextWithTheFileAndReasonBehindItAndSkipsTheRowsAfterIt) {
  struct Case {
    const char* failingLetters;
    const char* text;
  };
  for (const Case c : {Case{"", kFileOpenError}, Case{"NS", kReadFileError}}) {
    SCOPED_TRACE(c.text);
    TempFolder folder;
    PutMaps(folder, {"", "NS", "X"});
    TFakeView view;
    TRepairController form(view, folder.Path());
    form.CheckMaps();
    const std::string source = HalfMapSourceName(folder.Path(), c.failingLetters);
    std::string detail;  // the file and the system's reason, in the system's words
    if (std::string(c.text) == kFileOpenError) {
      DeleteFile(source);  // the map vanishes between the check and the run
      try {
        TFileStream missing(source, fmOpenRead);
      } catch (const EFOpenError& e) {
        detail = e.what();
      }
    } else {
      halfmap_testing::Bytes cut = halfmap_testing::MakeMapBytes(12, 6);
      cut.resize(1100);  // shorter than its header claims
      testing_support::WriteBytes(source, cut);
      detail = "Cannot read \"" + source + "\". The file ends after 1100 bytes.";
    }
    form.Button1Click();
    EXPECT_EQ(view.status, c.text);
    EXPECT_EQ(view.detail, detail);
    EXPECT_NE(view.detail.find("\"" + source + "\""), std::string::npos) << view.detail;
    EXPECT_EQ(form.FileInWork(), source);
    EXPECT_TRUE(view.bars[2].ranges.empty());
    EXPECT_FALSE(FileExists(HalfMapTargetName(folder.Path(), "X")));
    EXPECT_EQ(form.RunState(), TRunState::rsDone);
    EXPECT_EQ(view.captions.back(), kQuitCaption);
  }
}

TEST(RepairController, OtherErrorsLeaveTheRunDoneAndTheStatusAsTheCheckLeftIt) {
  TempFolder folder;
  PutMaps(folder, {"X"});
  TFakeView view;
  TRepairController* self = nullptr;
  TRepairController form(view, folder.Path(),
                         [&self](const std::string&, const std::string&, TProgressSink&, const TBreakCheck&) {
                           EXPECT_FALSE(self->FormCloseQuery());
                           throw std::runtime_error("disk on fire");
                         });
  self = &form;
  form.CheckMaps();
  EXPECT_THROW(form.Button1Click(), std::runtime_error);
  EXPECT_EQ(form.FileInWork(), HalfMapSourceName(folder.Path(), "X"));  // what the error box names
  EXPECT_EQ(view.closes, 0);  // a close asked for meanwhile: the window stays to show the error
  EXPECT_EQ(view.status, kReadyStatus);
  EXPECT_EQ(view.captions.back(), kQuitCaption);
  EXPECT_EQ(form.RunState(), TRunState::rsDone);
  EXPECT_FALSE(view.runEnabled);
}

// A second run on the folder is refused before the window changes: the run button stays ready.
TEST(RepairController, RunOnAFolderThatAnotherRunHoldsIsRefusedAndTheWindowStaysReady) {
  TempFolder folder;
  PutMaps(folder, {"NS"});
  TFakeView view;
  TRepairController form(view, folder.Path());
  form.CheckMaps();
  {
    const TFolderLock otherRun(folder.Path());
    EXPECT_THROW(form.Button1Click(), EFolderInUse);
  }
  EXPECT_EQ(form.RunState(), TRunState::rsReady);
  EXPECT_TRUE(view.runEnabled);
  EXPECT_TRUE(view.captions.empty());
  EXPECT_EQ(view.status, kReadyStatus);
  EXPECT_FALSE(FileExists(HalfMapTargetName(folder.Path(), "NS")));
  form.Button1Click();  // once the other run has ended
  EXPECT_EQ(view.status, kDoneStatus);
}

TEST(RepairController, RunRemovesTheTemporaryFilesOfKilledRunsAndNothingElse) {
  TempFolder folder;
  PutMaps(folder, {"X"});
  const std::string target = HalfMapTargetName(folder.Path(), "NS");  // of a map type not made now
  testing_support::WriteBytes(target + ".tmp", {1});
  testing_support::WriteBytes(target + ".x0Y1z2.tmp", {1});
  testing_support::WriteBytes(folder.File("other.tmp"), {1});
  TFakeView view;
  TRepairController form(view, folder.Path());
  form.CheckMaps();
  form.Button1Click();
  EXPECT_EQ(ListFolder(folder.Path()),
            (std::vector<std::string>{"MAP29361206-X1.BMP", "MAP29361206-X2.BMP", "other.tmp"}));
}

// brevik's run killed at each of its file steps: every half-scale map name holds its old bytes or
// its new ones, and a rerun ends with the files of a run that was never killed.
TEST(RepairController, RunKilledAtAnyFileStepLosesNoMapAndARerunEndsAsACleanRun) {
  using TFiles = std::map<std::string, halfmap_testing::Bytes>;
  const auto arrange = [](const TempFolder& folder) {
    PutMaps(folder, {"", "X"});
    testing_support::WriteBytes(HalfMapTargetName(folder.Path(), ""), {'o', 'l', 'd'});
    testing_support::WriteBytes(HalfMapTargetName(folder.Path(), "") + ".tmp", {'l', 'e', 'f', 't'});
  };
  const testing_support::TKilledRun run = [](const std::string& folder) {
    TFakeView view;
    TRepairController form(view, folder);
    form.CheckMaps();
    form.Button1Click();
  };
  const auto filesOf = [](const TempFolder& folder) {
    TFiles files;
    for (const std::string& name : ListFolder(folder.Path()))
      files[name] = testing_support::ReadBytes(folder.File(name));
    return files;
  };
  TempFolder clean;
  arrange(clean);
  const TFiles before = filesOf(clean);
  run(clean.Path());
  const TFiles after = filesOf(clean);
  int steps = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE(testing::Message() << "killed at file step " << step);
    TempFolder folder;
    arrange(folder);
    if (!testing_support::RunAndDieAtStep(step, run, folder.Path())) break;
    steps = step;
    for (const auto& [name, bytes] : filesOf(folder)) {
      const bool old = before.count(name) && before.at(name) == bytes;
      const bool made = after.count(name) && after.at(name) == bytes;
      bool temporary = false;  // a killed run's own, removed by the rerun
      for (const auto& [mapName, unused] : after) temporary = temporary || IsTempNameOf(name, mapName);
      EXPECT_TRUE(old || made || temporary) << name;
    }
    EXPECT_TRUE(filesOf(folder).count(HalfMapTargetName("", ""))) << "the old half-scale map is lost";
    run(folder.Path());
    EXPECT_EQ(filesOf(folder), after);
  }
  EXPECT_GE(steps, 7);  // the leftover, and create, flush, link (rename), folder for each of two maps
}

}  // namespace

TEST(RepairController, StartFolderIsTheNamedFolderOrTheProgramsOwn) {
  TempFolder folder;
  WriteMap(HalfMapSourceName(folder.Path(), ""), 12, 6);
  using TOrigin = TRepairController::TFolderOrigin;
  const TStartFolder own = StartFolder("");
  EXPECT_EQ(own.folder, FolderWithSeparator(DefaultMapFolder(ProgramFileName())));
  EXPECT_EQ(own.origin, TOrigin::ProgramFolder);
  for (const std::string& argument :
       {folder.Path(), folder.Path() + "/", folder.Path() + "/./", HalfMapSourceName(folder.Path(), "")}) {
    SCOPED_TRACE(argument);
    const TStartFolder named = StartFolder(argument);
    EXPECT_EQ(named.folder, folder.Path() + kPathDelim);
    EXPECT_EQ(named.origin, TOrigin::Named);
  }
}

namespace {

TEST(RepairController, EveryTextItShowsIsTheLanguagesOwn) {
  const struct {
    TUiLanguage language;
    const char *title, *noMap, *ready, *breakCaption, *quitCaption, *broken, *done;
  } cases[] = {
      {TUiLanguage::Japanese, "UOAMのマップのあるフォルダを選択", "x1 MAPが見つかりません",
       "修正MAPを作成するならば『実行』を押してください", "中断", "終了", "中断しました", "終了"},
      {TUiLanguage::English, "Choose the folder of UOAM's maps", "No x1 map found",
       "Press Run to make the repaired maps", "Stop", "Quit", "Stopped", "Finished"},
  };
  for (const auto& c : cases) {
    const testing_support::TUiLanguageScope language(c.language);
    TempFolder empty;
    TFakeView asked;
    TRepairController own(asked, empty.Path(), {}, TRepairController::TFolderOrigin::ProgramFolder);
    own.CheckMaps();
    EXPECT_EQ(asked.questions, (std::vector<std::string>{c.title + std::string(" | ") + empty.Path()}));
    EXPECT_EQ(asked.status, c.noMap);

    TempFolder folder;
    PutMaps(folder, {"", "X"});
    TFakeView view;
    TRepairController form(view, folder.Path());
    form.CheckMaps();
    EXPECT_EQ(view.status, c.ready);
    view.onPendingEvents = [&] {
      if (view.pendingCalls == 3) form.Button2Click();
    };
    form.Button1Click();
    EXPECT_EQ(view.captions, (std::vector<std::string>{c.breakCaption, c.quitCaption}));
    EXPECT_EQ(view.status, c.broken);

    TempFolder again;
    PutMaps(again, {"NS"});
    TFakeView finished;
    TRepairController run(finished, again.Path());
    run.CheckMaps();
    run.Button1Click();
    EXPECT_EQ(finished.status, c.done);
  }
}

}  // namespace
