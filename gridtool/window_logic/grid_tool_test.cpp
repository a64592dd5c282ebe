#include "gridtool/window_logic/grid_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "gridtool/job/grid_job.h"
#include "gridtool/job/grid_stage_texts.h"
#include "gridtool/maps/map_layout.h"
#include "gridtool/maps/sample_maps.h"
#include "gridtool/test_support/fake_grid_view.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/os/exceptions.h"
#include "platform/os/folder_lock.h"
#include "platform/test_support/file_size_limit.h"
#include "platform/test_support/temp_folder.h"
#include "platform/test_support/ui_language_scope.h"

using namespace testing_support;

namespace {

std::uint32_t U32At(const Bytes& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The gridded map that the job must write, computed pixel by pixel from the base map file:
// palette colour, white mixed in on grid pixels, then the nearest palette entry (lowest index on ties).
Bytes ReferencePixels(const Bytes& base, TMapScale scale, int deltaY, int deltaX) {
  const int width = static_cast<int>(U32At(base, 18)), height = static_cast<int>(U32At(base, 22));
  const int row = (width + 3) / 4 * 4;
  const int spacing = scale == msHalf ? 4 : scale == msQuarter ? 2 : 8;
  const int divisor = scale == msHalf ? 2 : scale == msQuarter ? 4 : 1;
  const int rowPhase = ((deltaY + 8) % 8) / divisor, columnPhase = ((deltaX + 8) % 8) / divisor;
  Bytes out(static_cast<std::size_t>(row) * height, 0);
  for (int stored = 0; stored < height; ++stored) {
    const int y = height - 1 - stored;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* entry = &base[54 + 4 * base[1078 + stored * row + x]];
      int colour[3] = {entry[0], entry[1], entry[2]};
      if (y % spacing == rowPhase || x % spacing == columnPhase)
        for (int& c : colour) c = (c * 6 + 255 * 4) / 10;
      int best = 0;
      long bestDistance = -1;
      for (int i = 0; i < 256; ++i) {
        const std::uint8_t* e = &base[54 + 4 * i];
        const long d = (colour[0] - e[0]) * (colour[0] - e[0]) + (colour[1] - e[1]) * (colour[1] - e[1]) +
                       (colour[2] - e[2]) * (colour[2] - e[2]);
        if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
      }
      out[stored * row + x] = static_cast<std::uint8_t>(best);
    }
  }
  return out;
}

Bytes PixelsOf(const Bytes& file) { return Bytes(file.begin() + U32At(file, 10), file.end()); }

class GridRun : public ::testing::Test {
 protected:
  GridRun() : tool(view) {
    tool.FormCreate(folder.File("tolvane"));
    tool.FormShow();
  }
  // Writes a small base map of the normal type for a group and scale.
  Bytes PutBaseMap(TFacet facet, TMapScale scale, int width, int height, RowStyle style = RowStyle::Padded) {
    const Bytes bytes = MakeMapFile(width, height, style);
    WriteBytes(GetBaseMapFileName(folder.Path(), facet, mtNormal, scale), bytes);
    return bytes;
  }
  void Tick(TFacet facet, TMapScale scale) { view.boxes.SetTicked(facet, scale, true); }
  // The Make action, with the status log started afresh.
  void Make() {
    view.statusLog.clear();
    tool.MakeActExecute();
  }
  // The statuses shown, without the per-row drawing texts.
  std::vector<std::string> Stages() const {
    std::vector<std::string> stages;
    for (const std::string& s : view.statusLog)
      if (s.find(" : drawing[") == std::string::npos) stages.push_back(s);
    return stages;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder.File(name)); }

  TempFolder folder;
  TFakeGridView view;
  TGridTool tool;
};

}  // namespace

TEST_F(GridRun, StartStateWithNoMaps) {
  EXPECT_EQ(tool.MapFolder, folder.Path());
  EXPECT_FALSE(view.IsActionEnabled(TGridAction::Make));
  EXPECT_EQ(view.status, "");
}

TEST_F(GridRun, OneMapIsGriddedReducedAndWrittenAsTheTargetType) {
  const Bytes base = PutBaseMap(fcMalas, msFull, 37, 21);
  tool.RefreshMaps();
  Tick(fcMalas, msFull);
  tool.DeltaY = 2;
  tool.DeltaX = -1;
  Make();

  const Bytes target = ReadBytes(folder.File("MAP3-X1.BMP"));
  EXPECT_EQ(PixelsOf(target), ReferencePixels(base, msFull, 2, -1));
  EXPECT_EQ(U32At(target, 2), target.size());
  EXPECT_EQ(U32At(target, 10), 1078u);
  EXPECT_EQ(std::memcmp(target.data() + 54, base.data() + 54, 1024), 0);  // the base palette
  EXPECT_EQ(ReadBytes(GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull)), base);
  EXPECT_EQ(view.status, kRunCompletedText);
}

TEST_F(GridRun, EveryScaleAndOffsetMatchesThePlainReference) {
  const Bytes base = PutBaseMap(fcTokuno, msHalf, 13, 9);
  PutBaseMap(fcTokuno, msQuarter, 7, 5);
  tool.RefreshMaps();
  Tick(fcTokuno, msHalf);
  Tick(fcTokuno, msQuarter);
  for (int delta : {-3, -1, 0, 3, 4}) {
    tool.DeltaY = delta;
    tool.DeltaX = -delta;
    Make();
    EXPECT_EQ(PixelsOf(ReadBytes(folder.File("MAP4-X2.BMP"))), ReferencePixels(base, msHalf, delta, -delta)) << delta;
    const Bytes quarter = ReadBytes(GetBaseMapFileName(folder.Path(), fcTokuno, mtNormal, msQuarter));
    EXPECT_EQ(PixelsOf(ReadBytes(folder.File("MAP4-X4.BMP"))), ReferencePixels(quarter, msQuarter, delta, -delta));
  }
}

TEST_F(GridRun, StatusTextsInOrderAndTheMapOrderIsGroupThenScaleInBothLanguages) {
  PutBaseMap(fcMalas, msFull, 8, 3);
  PutBaseMap(fcFeluccaTrammel, msQuarter, 8, 2);
  tool.RefreshMaps();
  Tick(fcMalas, msFull);
  Tick(fcFeluccaTrammel, msQuarter);
  const struct {
    TUiLanguage language;
    const char *ft, *ma, *reducing, *completed;
  } cases[] = {
      {TUiLanguage::Japanese, " ﾌｪﾙｯｶ & ﾄﾗﾒﾙ 1/4", " マラス 等倍", " : 減色中", " 完了しました"},
      {TUiLanguage::English, " Felucca & Trammel 1/4", " Malas Full", " : reducing colours", " Done"},
  };
  for (const auto& c : cases) {
    const TUiLanguageScope language(c.language);
    Make();
    const std::string ft = c.ft, ma = c.ma;
    const std::vector<std::string> expected = {
        ft,         ft + " : check bitmap", ft + " : loading", ft + c.reducing, ft + " : saving",
        ma,         ma + " : check bitmap", ma + " : loading", ma + c.reducing, ma + " : saving",
        c.completed};
    EXPECT_EQ(Stages(), expected);
    const std::vector<std::string> drawing(view.statusLog.begin() + 3, view.statusLog.begin() + 5);
    EXPECT_EQ(drawing, (std::vector<std::string>{ft + " : drawing[50%]", ft + " : drawing[100%]"}));
  }
}

// The drawing stage's text is paced by the clock, while the window's messages are handled after
// every row: a Cancel in the middle of a map still stops it after that row.
TEST_F(GridRun, DrawingTextsArePacedButMessagesAreHandledAfterEveryRow) {
  PutBaseMap(fcMalas, msFull, 8, 10);
  tool.RefreshMaps();
  Tick(fcMalas, msFull);
  const std::string ma = GetMapLabel(fcMalas, msFull);
  std::chrono::steady_clock::time_point now;
  struct TCase {
    const char* what;
    std::chrono::milliseconds step;  // how far the clock moves at each look
    std::vector<std::string> drawing;
  };
  const TCase cases[] = {
      {"a clock that stands still: the first and the last row",
       std::chrono::milliseconds(0),
       {ma + " : drawing[10%]", ma + " : drawing[100%]"}},
      {"20 ms a row: every other row, and the last",
       std::chrono::milliseconds(20),
       {ma + " : drawing[10%]", ma + " : drawing[30%]", ma + " : drawing[50%]", ma + " : drawing[70%]",
        ma + " : drawing[90%]", ma + " : drawing[100%]"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    tool.ProgressClock = [&] { return now += c.step; };
    int messages = 0;
    view.onMessages = [&] { ++messages; };
    Make();
    std::vector<std::string> drawing;
    for (const std::string& s : view.statusLog)
      if (s.find(" : drawing[") != std::string::npos) drawing.push_back(s);
    EXPECT_EQ(drawing, c.drawing);
    EXPECT_EQ(messages, 10 + 1);  // after every row, and once after the map
    EXPECT_EQ(view.status, kRunCompletedText);
  }

  // Cancel at the fourth row: no text of that row was shown, yet the map stops there.
  tool.ProgressClock = [&] { return now; };
  int rows = 0;
  view.onMessages = [&] {
    if (++rows == 4) tool.CancelActExecute();
  };
  Make();
  EXPECT_EQ(rows, 4 + 1);  // the fourth row's messages, then the run's after the map
  EXPECT_EQ(view.status, kRunCancelledText);
  EXPECT_EQ(Stages()[Stages().size() - 2], ma + " : loading");
}

TEST_F(GridRun, IllegalBaseMapIsRepairedBeforeLoading) {
  PutBaseMap(fcTokuno, msQuarter, 362, 6, RowStyle::Unpadded);
  tool.RefreshMaps();
  Tick(fcTokuno, msQuarter);
  Make();
  const std::string tk = GetMapLabel(fcTokuno, msQuarter);
  const std::vector<std::string> stages = Stages();
  ASSERT_GE(stages.size(), 4u);
  EXPECT_EQ(stages[1], tk + " : check bitmap");
  EXPECT_EQ(stages[2], tk + " : fixed illegal format");
  EXPECT_EQ(stages[3], tk + " : loading");
  EXPECT_TRUE(Exists("MAP2097782-4_BAD_DATA.BMP"));
  EXPECT_FALSE(IsIllegalFormat(folder.File("MAP2097782-4.BMP")));
  EXPECT_TRUE(Exists("MAP4-X4.BMP"));
}

TEST_F(GridRun, FeluccaTrammelWritesBothTargetsAndBacksEachUpOnce) {
  PutBaseMap(fcFeluccaTrammel, msHalf, 9, 4);
  WriteBytes(folder.File("MAP0-X2.BMP"), {1});
  WriteBytes(folder.File("MAP1-X2.BMP"), {2});
  tool.RefreshMaps();
  Tick(fcFeluccaTrammel, msHalf);
  Make();
  Make();
  EXPECT_EQ(ReadBytes(folder.File("MAP0-X2.OLD")), Bytes{1});
  EXPECT_EQ(ReadBytes(folder.File("MAP1-X2.OLD")), Bytes{2});
  EXPECT_EQ(ReadBytes(folder.File("MAP0-X2.BMP")), ReadBytes(folder.File("MAP1-X2.BMP")));
  EXPECT_FALSE(Exists("MAP0-X2.BMP.tmp"));
}

// The second target is a copy of the first: it keeps its own link, mode and backup.
TEST_F(GridRun, FeluccaTrammelSecondTargetKeepsItsLinkModeAndBackup) {
  PutBaseMap(fcFeluccaTrammel, msQuarter, 13, 6);
  TempFolder elsewhere;
  WriteBytes(elsewhere.File("real.bmp"), {2});
  std::filesystem::permissions(elsewhere.File("real.bmp"), std::filesystem::perms(0640));
  std::filesystem::create_symlink(elsewhere.File("real.bmp"), folder.File("MAP1-X4.BMP"));
  WriteBytes(folder.File("MAP0-X4.BMP"), {1});
  tool.RefreshMaps();
  Tick(fcFeluccaTrammel, msQuarter);
  Make();
  const Bytes made = ReadBytes(folder.File("MAP0-X4.BMP"));
  EXPECT_EQ(made.size(), 1078u + 16 * 6);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("MAP1-X4.BMP")));
  EXPECT_EQ(ReadBytes(elsewhere.File("real.bmp")), made);
  EXPECT_EQ(std::filesystem::status(elsewhere.File("real.bmp")).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(ReadBytes(folder.File("MAP0-X4.OLD")), Bytes{1});
  EXPECT_EQ(ReadBytes(folder.File("MAP1-X4.OLD")), Bytes{2});
  EXPECT_EQ(ListFolder(elsewhere.Path()), std::vector<std::string>{"real.bmp"});
}

TEST_F(GridRun, CancelDuringTheLastRowWritesNothing) {
  PutBaseMap(fcFeluccaTrammel, msFull, 8, 4);
  PutBaseMap(fcIlshenar, msFull, 8, 4);
  PutBaseMap(fcMalas, msFull, 8, 4);
  tool.RefreshMaps();
  Tick(fcFeluccaTrammel, msFull);
  Tick(fcIlshenar, msFull);
  Tick(fcMalas, msFull);
  const std::string il = GetMapLabel(fcIlshenar, msFull);
  view.onMessages = [&] {
    EXPECT_TRUE(view.IsActionEnabled(TGridAction::Cancel));
    if (view.status == il + " : drawing[100%]") tool.CancelActExecute();
  };
  Make();
  EXPECT_TRUE(Exists("MAP0-X1.BMP"));
  EXPECT_FALSE(Exists("MAP2-X1.BMP"));
  EXPECT_FALSE(Exists("MAP3-X1.BMP"));
  EXPECT_EQ(view.status, kRunCancelledText);
  EXPECT_EQ(Stages().back(), kRunCancelledText);
  EXPECT_EQ(Stages()[Stages().size() - 2], il + " : loading");
  EXPECT_TRUE(view.IsActionEnabled(TGridAction::Make));
  EXPECT_FALSE(view.IsActionEnabled(TGridAction::Cancel));
}

// The run disables Folder, and with it a drop of another folder onto the window.
TEST_F(GridRun, FolderDroppedDuringARunIsNotTaken) {
  PutBaseMap(fcFeluccaTrammel, msFull, 8, 4);
  tool.RefreshMaps();
  Tick(fcFeluccaTrammel, msFull);
  TempFolder other;
  bool dropTaken = true;
  view.onMessages = [&] { dropTaken = tool.FormDropFiles({other.Path()}); };
  Make();
  EXPECT_FALSE(dropTaken);
  EXPECT_EQ(tool.MapFolder, folder.Path());
  EXPECT_TRUE(Exists("MAP0-X1.BMP"));
  // Once the run is over the drop is taken again.
  EXPECT_TRUE(tool.FormDropFiles({other.Path()}));
  EXPECT_EQ(tool.MapFolder, other.Path());
}

TEST_F(GridRun, CloseDuringTheFirstMapStopsWithoutAText) {
  PutBaseMap(fcFeluccaTrammel, msFull, 8, 4);
  PutBaseMap(fcIlshenar, msFull, 8, 4);
  tool.RefreshMaps();
  Tick(fcFeluccaTrammel, msFull);
  Tick(fcIlshenar, msFull);
  view.onMessages = [&] { EXPECT_TRUE(tool.FormCloseQuery()); };
  Make();
  EXPECT_FALSE(Exists("MAP0-X1.BMP"));
  EXPECT_FALSE(Exists("MAP2-X1.BMP"));
  for (const std::string& s : view.statusLog) EXPECT_EQ(s.find(GetMapLabel(fcIlshenar, msFull)), std::string::npos);
  EXPECT_NE(view.status, kRunCompletedText);
  EXPECT_NE(view.status, kRunCancelledText);
}

// The focus is noted before the run switches the actions, goes to Cancel once Cancel is
// enabled, before the first map, and is given back after the actions are restored.
TEST_F(GridRun, FocusIsNotedBeforeTheRunSwitchesTheActionsOnCancelDuringItAndGivenBackAfterThem) {
  PutBaseMap(fcMalas, msFull, 8, 4);
  tool.RefreshMaps();
  Tick(fcMalas, msFull);
  std::vector<std::string> duringRun;
  view.onMessages = [&] { duringRun = view.focusLog; };
  Make();
  EXPECT_EQ(duringRun, (std::vector<std::string>{"note, idle", "cancel, running"}));
  EXPECT_EQ(view.focusLog, (std::vector<std::string>{"note, idle", "cancel, running", "restore, idle"}));

  // Also when the run fails.
  view.focusLog.clear();
  std::filesystem::remove(GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull));
  EXPECT_THROW(Make(), EFOpenError);
  EXPECT_EQ(view.focusLog, (std::vector<std::string>{"note, idle", "cancel, running", "restore, idle"}));
}

TEST_F(GridRun, ErrorWhileLoadingKeepsTheStageTextAndRestoresTheActions) {
  PutBaseMap(fcFeluccaTrammel, msFull, 8, 4);
  Bytes broken = MakeMapFile(8, 4, RowStyle::Padded);
  broken[0] = 'X';
  WriteBytes(GetBaseMapFileName(folder.Path(), fcIlshenar, mtNormal, msFull), broken);
  PutBaseMap(fcMalas, msFull, 8, 4);
  tool.RefreshMaps();
  Tick(fcFeluccaTrammel, msFull);
  Tick(fcIlshenar, msFull);
  Tick(fcMalas, msFull);
  EXPECT_THROW(Make(), Exception);
  EXPECT_EQ(view.status, GetMapLabel(fcIlshenar, msFull) + " : loading");
  EXPECT_FALSE(Exists("MAP3-X1.BMP"));
  for (TGridAction a : {TGridAction::OpenFolder, TGridAction::Make, TGridAction::Option, TGridAction::About})
    EXPECT_TRUE(view.IsActionEnabled(a));
  EXPECT_FALSE(view.IsActionEnabled(TGridAction::Cancel));
  EXPECT_FALSE(tool.Running());
}

TEST_F(GridRun, BaseMapDeletedAfterTheCheckFailsAfterCheckBitmap) {
  PutBaseMap(fcMalas, msHalf, 8, 4);
  tool.RefreshMaps();
  Tick(fcMalas, msHalf);
  std::filesystem::remove(GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msHalf));
  EXPECT_THROW(Make(), EFOpenError);
  EXPECT_EQ(view.status, GetMapLabel(fcMalas, msHalf) + " : check bitmap");
}

// After a failure the status bar shows the stage that was under way, and the run names the file
// it was at: the windows name it in their error box.
TEST_F(GridRun, AFailedRepairLeavesTheCheckStageAndNamesTheBaseMap) {
  Bytes cut = MakeMapFile(9, 6, RowStyle::Unpadded);
  cut.resize(cut.size() - 20);
  const struct {
    const char* name;
    Bytes bytes;
    bool badDataFolder;
  } cases[] = {
      // The rows lack their padding and the file ends before they do: the repair cannot make them whole.
      {"cut short", cut, false},
      {"its bad-data name taken by a folder", MakeMapFile(9, 6, RowStyle::Unpadded), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull);
    WriteBytes(base, c.bytes);
    if (c.badDataFolder) std::filesystem::create_directory(BadDataFileName(base));
    tool.RefreshMaps();
    Tick(fcMalas, msFull);
    EXPECT_THROW(Make(), Exception);
    EXPECT_EQ(view.status, GetMapLabel(fcMalas, msFull) + " : check bitmap");
    for (const std::string& text : view.statusLog) EXPECT_EQ(text.find("fixed illegal format"), std::string::npos);
    EXPECT_EQ(tool.FileInWork(), base);
    EXPECT_EQ(ReadBytes(base), c.bytes);
  }
  // A run that ends normally names no file.
  PutBaseMap(fcMalas, msFull, 9, 6);
  Make();
  EXPECT_EQ(tool.FileInWork(), "");
}

TEST_F(GridRun, DisabledTickedBoxIsSkippedAndMakeIsEnabledAfterwards) {
  PutBaseMap(fcMalas, msFull, 8, 4);
  tool.RefreshMaps();
  Tick(fcMalas, msFull);
  Tick(fcTokuno, msFull);  // no base map: disabled
  view.onMessages = [&] {
    view.boxes.SetTicked(fcMalas, msFull, false);
    tool.CBClick();  // a tick change during the run never starts a second run
    EXPECT_FALSE(view.IsActionEnabled(TGridAction::Make));
  };
  Make();
  EXPECT_TRUE(Exists("MAP3-X1.BMP"));
  EXPECT_FALSE(Exists("MAP4-X1.BMP"));
  EXPECT_TRUE(view.IsActionEnabled(TGridAction::Make));
}

TEST_F(GridRun, FailedTargetWriteKeepsThePreviousTargetAndLeavesNoTemporaryFile) {
  PutBaseMap(fcMalas, msFull, 8, 4);  // a target of 1110 bytes
  WriteBytes(folder.File("MAP3-X1.BMP"), {7});
  WriteBytes(folder.File("MAP3-X1.OLD"), {6});
  tool.RefreshMaps();
  Tick(fcMalas, msFull);
  // A file size limit makes the target's write come up short, as a full disk would.
  TFileSizeLimit limit(1100);
  if (!limit.InForce()) GTEST_SKIP() << limit.Reason();
  EXPECT_THROW(Make(), EWriteError);
  limit.Lift();
  EXPECT_EQ(ReadBytes(folder.File("MAP3-X1.BMP")), Bytes{7});
  EXPECT_EQ(ReadBytes(folder.File("MAP3-X1.OLD")), Bytes{6});
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP3-X1.BMP", "MAP3-X1.OLD", "MAP5243958-1.BMP"}));
  EXPECT_EQ(view.status, GetMapLabel(fcMalas, msFull) + " : saving");
}

// A target that already holds exactly the new map (a run killed after writing it) is not backed
// up: the backup would keep the new map, not the one before it.
TEST_F(GridRun, TargetThatAlreadyHoldsTheNewMapGetsNoBackup) {
  PutBaseMap(fcMalas, msFull, 8, 4);
  tool.RefreshMaps();
  Tick(fcMalas, msFull);
  Make();
  const Bytes made = ReadBytes(folder.File("MAP3-X1.BMP"));
  Make();
  EXPECT_FALSE(Exists("MAP3-X1.OLD"));
  EXPECT_EQ(ReadBytes(folder.File("MAP3-X1.BMP")), made);
  tool.DeltaY = 1;  // a different map: the one before it is backed up
  Make();
  EXPECT_EQ(ReadBytes(folder.File("MAP3-X1.OLD")), made);
}

// What runs killed earlier left beside the files a run writes (the fixed ".tmp" names of older
// versions, unique names of this one) goes when the next run holds the folder; nothing else does.
TEST_F(GridRun, RunRemovesTheTemporaryFilesOfKilledRunsAndNothingElse) {
  PutBaseMap(fcMalas, msFull, 8, 4);
  const std::vector<std::string> leftovers = {"MAP3-X1.BMP.tmp", "MAP3-X1.BMP.Ab3dE9.tmp", "MAP5243958-1.BMP.tmp",
                                              "MAP0-NS4.BMP.q1W2e3.tmp", "MAP5243958-1_BAD_DATA.BMP.zzzzzz.tmp"};
  const std::vector<std::string> others = {"notes.tmp", "MAP3-X1.BMP.toolong7.tmp", "MAP3-X1.BMP.a-b_c.tmp",
                                           "MAP3-X1.BMPx.tmp", "MAP7-X1.BMP.tmp"};
  for (const std::string& name : leftovers) WriteBytes(folder.File(name), {1});
  for (const std::string& name : others) WriteBytes(folder.File(name), {2});
  std::filesystem::create_directory(folder.File("MAP3-X2.BMP.tmp"));  // a folder is never removed
  tool.RefreshMaps();
  Tick(fcMalas, msFull);
  Make();
  for (const std::string& name : leftovers) EXPECT_FALSE(Exists(name)) << name;
  for (const std::string& name : others) EXPECT_EQ(ReadBytes(folder.File(name)), Bytes{2}) << name;
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("MAP3-X2.BMP.tmp")));
  EXPECT_TRUE(Exists("MAP3-X1.BMP"));
}

// A second run on the folder, from this process or another, is refused before anything moves.
TEST_F(GridRun, RunOnAFolderThatAnotherRunHoldsIsRefusedAndChangesNothing) {
  PutBaseMap(fcMalas, msFull, 8, 4, RowStyle::Unpadded);
  WriteBytes(folder.File("MAP3-X1.BMP.tmp"), {1});
  tool.RefreshMaps();
  Tick(fcMalas, msFull);
  view.status = "before";
  const std::vector<std::string> before = ListFolder(folder.Path());
  const auto actions = view.actions;
  {
    const TFolderLock otherRun(folder.Path());
    try {
      Make();
      ADD_FAILURE() << "the run was not refused";
    } catch (const EFolderInUse& e) {
      EXPECT_EQ(std::string(e.what()),
                "Another run is working in the folder \"" + folder.Path() + "\"; try again when it has finished.");
    }
  }
  EXPECT_EQ(ListFolder(folder.Path()), before);
  EXPECT_EQ(view.status, "before");
  EXPECT_EQ(view.actions, actions);
  Make();  // once the other run has ended
  EXPECT_EQ(view.status, kRunCompletedText);
}

TEST_F(GridRun, TargetListDecidesTheNamesAtSavingTime) {
  PutBaseMap(fcMalas, msFull, 8, 4);
  tool.RefreshMaps();
  Tick(fcMalas, msFull);
  view.onMessages = [&] { view.targetIndex = 1; };
  Make();
  EXPECT_TRUE(Exists("MAP3-NS1.BMP"));
  EXPECT_FALSE(Exists("MAP3-X1.BMP"));
}

// A Cancel or close pressed while a map's colours are reduced or the map is saved reaches the
// window with its next messages, which the run handles once the job has returned, while Cancel
// still has the focus: that map is written, and the run stops after it, before the next map is
// checked (its rows are not repaired) or the run says it is complete.
TEST_F(GridRun, CancelOrClosePressedDuringTheReductionOrTheSavingStopsTheRunAfterThatMap) {
  const std::string ft = GetMapLabel(fcFeluccaTrammel, msFull), ma = GetMapLabel(fcMalas, msFull);
  const std::string malasBase = GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull);
  const struct {
    std::string pressedDuring;  // the status text shown when the press is made
    bool close;                 // Quit instead of Cancel
    bool malasWritten;
    std::string end;  // the last status text
  } cases[] = {
      {ft + GridStageText(TGridStage::Reducing), false, false, kRunCancelledText},
      {ft + GridStageText(TGridStage::Saving), true, false, ft + GridStageText(TGridStage::Saving)},
      {ma + GridStageText(TGridStage::Reducing), true, true, ma + GridStageText(TGridStage::Saving)},
      {ma + GridStageText(TGridStage::Saving), false, true, kRunCancelledText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pressedDuring + (c.close ? ", Quit" : ", Cancel"));
    for (const std::string& name : ListFolder(folder.Path())) std::filesystem::remove(folder.File(name));
    PutBaseMap(fcFeluccaTrammel, msFull, 8, 4);
    PutBaseMap(fcMalas, msFull, 9, 4, RowStyle::Unpadded);
    tool.FormCreate(folder.File("tolvane"));  // a close of the case before is forgotten
    tool.FormShow();
    Tick(fcFeluccaTrammel, msFull);
    Tick(fcMalas, msFull);
    view.focusLog.clear();
    // The press is made while its text is shown, and handled with the messages after it.
    std::size_t seen = 0;
    bool pressed = false;
    view.onMessages = [&] {
      const bool shown = std::find(view.statusLog.begin() + static_cast<std::ptrdiff_t>(seen), view.statusLog.end(),
                                   c.pressedDuring) != view.statusLog.end();
      seen = view.statusLog.size();
      if (pressed || !shown) return;
      pressed = true;
      EXPECT_TRUE(view.IsActionEnabled(TGridAction::Cancel));
      EXPECT_EQ(view.focusLog, (std::vector<std::string>{"note, idle", "cancel, running"}));  // not yet given back
      if (c.close) {
        EXPECT_TRUE(tool.FormCloseQuery());
      } else {
        tool.CancelActExecute();
      }
    };
    Make();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(view.status, c.end);
    EXPECT_TRUE(Exists("MAP0-X1.BMP"));
    EXPECT_TRUE(Exists("MAP1-X1.BMP"));
    EXPECT_EQ(Exists("MAP3-X1.BMP"), c.malasWritten);
    EXPECT_EQ(Exists("MAP5243958-1_BAD_DATA.BMP"), c.malasWritten);
    if (!c.malasWritten) {
      EXPECT_EQ(ReadBytes(malasBase), MakeMapFile(9, 4, RowStyle::Unpadded));
      for (const std::string& text : view.statusLog) EXPECT_EQ(text.find(ma), std::string::npos) << text;
    }
    EXPECT_EQ(std::count(view.statusLog.begin(), view.statusLog.end(), kRunCompletedText), 0);
    EXPECT_FALSE(view.IsActionEnabled(TGridAction::Cancel));
    EXPECT_TRUE(view.IsActionEnabled(TGridAction::Make));
    EXPECT_EQ(view.focusLog, (std::vector<std::string>{"note, idle", "cancel, running", "restore, idle"}));
  }
}
