#include <gtest/gtest.h>
#include <unistd.h>

#include "gridtool/test_support/fake_grid_view.h"
#include "gridtool/window_logic/grid_tool.h"
#include "gridtool/window_logic/offset_texts.h"
#include "platform/test_support/temp_folder.h"
#include "platform/test_support/ui_language_scope.h"

using namespace testing_support;

namespace {

class FixedOffsetDialog : public TOffsetDialog {
 public:
  FixedOffsetDialog(bool ok, std::int32_t dy, std::int32_t dx) : ok_(ok), dy_(dy), dx_(dx) {}
  bool Execute(std::int32_t& deltaY, std::int32_t& deltaX) override {
    if (ok_) deltaY = ClampDelta(dy_), deltaX = ClampDelta(dx_);
    return ok_;
  }

 private:
  bool ok_;
  std::int32_t dy_, dx_;
};

class FixedChooser : public TFolderChooser {
 public:
  explicit FixedChooser(std::string answer) : answer_(std::move(answer)) {}
  bool Choose(const std::string& initialFolder, std::string& chosen) override {
    initial = initialFolder;
    chosen = answer_;
    return !answer_.empty();
  }
  std::string initial;

 private:
  std::string answer_;
};

}  // namespace

TEST(OffsetTexts, SummaryStatusAndDialogTextsInBothLanguages) {
  constexpr TUiLanguage ja = TUiLanguage::Japanese, en = TUiLanguage::English;
  const struct {
    TUiLanguage language;
    int dy, dx;
    const char *summary, *status, *dialog;
  } cases[] = {
      {ja, 0, 2, "N0:E2", "北に0dot,東に2dotずらしてGridを描画します", "北0 / 東2"},
      {ja, 3, -1, "S3:W1", "南に3dot,西に1dotずらしてGridを描画します", "南3 / 西1"},
      {ja, 2, 1, "S2:E1", "南に2dot,東に1dotずらしてGridを描画します", "南2 / 東1"},
      {ja, 0, 0, "N0:W0", "通常通りにGridを描画します", "北0 / 西0"},
      {ja, -3, 4, "N3:E4", "北に3dot,東に4dotずらしてGridを描画します", "北3 / 東4"},
      // The summary of panel 0 is the same in every language.
      {en, 0, 2, "N0:E2", "Grid shifted by dots: north 0, east 2", "N0 / E2"},
      {en, 3, -1, "S3:W1", "Grid shifted by dots: south 3, west 1", "S3 / W1"},
      {en, 0, 0, "N0:W0", "Grid drawn as usual", "N0 / W0"},
      {en, -3, 4, "N3:E4", "Grid shifted by dots: north 3, east 4", "N3 / E4"},
  };
  for (const auto& c : cases) {
    const TUiLanguageScope language(c.language);
    EXPECT_EQ(OffsetSummaryText(c.dy, c.dx), c.summary);
    EXPECT_EQ(OffsetStatusText(c.dy, c.dx), c.status);
    EXPECT_EQ(OffsetDialogText(c.dy, c.dx), c.dialog);
  }
  EXPECT_EQ(ClampDelta(-5), -3);
  EXPECT_EQ(ClampDelta(9), 4);
  EXPECT_EQ(ClampDelta(-3), -3);
}

class WindowHandlers : public ::testing::Test {
 protected:
  WindowHandlers() : tool(view) { tool.FormCreate(folder.File("tolvane")); }
  TempFolder folder;
  TFakeGridView view;
  TGridTool tool;
};

TEST_F(WindowHandlers, OffsetDialogSetsBothPanelsAndCancelShowsTheSameAgain) {
  FixedOffsetDialog southEast(true, 2, 1);
  tool.OptActExecute(southEast);
  EXPECT_TRUE(view.offsetPanelVisible);
  EXPECT_EQ(view.offsetPanel, "S2:E1");
  EXPECT_EQ(view.status, "南に2dot,東に1dotずらしてGridを描画します");
  view.status.clear();
  FixedOffsetDialog cancelled(false, 0, 0);
  tool.OptActExecute(cancelled);
  EXPECT_EQ(view.offsetPanel, "S2:E1");
  EXPECT_EQ(view.status, "南に2dot,東に1dotずらしてGridを描画します");
  EXPECT_EQ(tool.DeltaY, 2);
  tool.CBClick();  // a tick click empties panel 1 only
  EXPECT_EQ(view.status, "");
  EXPECT_TRUE(view.offsetPanelVisible);
  FixedOffsetDialog zero(true, 0, 0);
  tool.OptActExecute(zero);
  EXPECT_FALSE(view.offsetPanelVisible);
  EXPECT_EQ(view.status, kNoOffsetText);
}

TEST_F(WindowHandlers, FolderChoiceRefreshesAndCancelChangesNothing) {
  TempFolder maps;
  WriteBytes(maps.File("MAP5243958-1.BMP"), {0});
  FixedChooser cancel("");
  tool.OpenFolderActExecute(cancel);
  EXPECT_EQ(cancel.initial, folder.Path());
  EXPECT_EQ(tool.MapFolder, folder.Path());
  FixedChooser choose(maps.Path());
  view.status = "old";
  tool.OpenFolderActExecute(choose);
  EXPECT_EQ(tool.MapFolder, maps.Path());
  EXPECT_TRUE(view.boxes.IsEnabled(fcMalas, msFull));
  EXPECT_EQ(view.status, "");
}

// A drop onto the window acts as the Folder action with the folder the names stand for, and
// only where that action could be used; anything else leaves the window as it was.
TEST_F(WindowHandlers, DroppedFolderOrMapFileBecomesTheMapFolderAsIfChosenWithFolder) {
  TempFolder maps;
  WriteBytes(maps.File("MAP5243958-1.BMP"), {0});
  WriteBytes(maps.File("readme.txt"), {0});
  struct Case {
    const char* what;
    std::vector<std::string> dropped;
    bool folderEnabled;
    bool taken;
  };
  const Case cases[] = {
      {"a folder", {maps.Path()}, true, true},
      {"a map file", {maps.File("MAP5243958-1.BMP")}, true, true},
      {"a file that is no map", {maps.File("readme.txt")}, true, false},
      {"a folder while Folder is disabled", {maps.Path()}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFakeGridView view;
    TGridTool tool(view);
    tool.FormCreate(folder.File("tolvane"));
    tool.FormShow();
    view.SetActionEnabled(TGridAction::OpenFolder, c.folderEnabled);
    view.status = "old";
    EXPECT_EQ(tool.AcceptsDroppedFiles(c.dropped), c.taken);
    EXPECT_EQ(tool.FormDropFiles(c.dropped), c.taken);
    const std::string expected = c.taken ? maps.Path() : folder.Path();
    EXPECT_EQ(tool.MapFolder, expected);
    EXPECT_EQ(view.shownFolder, expected);
    // Taken, the maps of the new folder are worked out as after a choice with Folder.
    EXPECT_EQ(view.boxes.IsEnabled(fcMalas, msFull), c.taken);
    EXPECT_EQ(view.status, c.taken ? "" : "old");
  }
}

TEST_F(WindowHandlers, BaseTypeChangeKeepsTicksAndRecomputesMake) {
  WriteBytes(folder.File("MAP5243958-1.BMP"), {0});
  EXPECT_TRUE(tool.FirstShow);
  tool.FormShow();
  EXPECT_FALSE(tool.FirstShow);
  view.boxes.SetTicked(fcMalas, msFull, true);
  tool.CBClick();
  EXPECT_TRUE(view.IsActionEnabled(TGridAction::Make));
  view.baseIndex = 2;
  tool.BaseCBoxSelect();
  EXPECT_FALSE(view.boxes.IsEnabled(fcMalas, msFull));
  EXPECT_FALSE(view.IsActionEnabled(TGridAction::Make));
  view.baseIndex = 0;
  tool.BaseCBoxSelect();
  EXPECT_TRUE(view.boxes.IsTicked(fcMalas, msFull));
  EXPECT_TRUE(view.IsActionEnabled(TGridAction::Make));
}

TEST_F(WindowHandlers, LaterShowsDoNotRecheck) {
  tool.FormShow();
  WriteBytes(folder.File("MAP5243958-1.BMP"), {0});
  tool.FormShow();
  EXPECT_FALSE(view.boxes.IsEnabled(fcMalas, msFull));
}

// tolvane [FOLDER]: the folder named on the command line, else the program's own; the window
// is told the folder whenever it is set.
TEST_F(WindowHandlers, FolderArgumentBecomesTheMapFolderAndTheWindowShowsIt) {
  TempFolder maps;
  WriteBytes(maps.File("MAP5243958-1.BMP"), {0});
  ASSERT_EQ(::chdir(maps.Path().c_str()), 0);
  struct Case {
    std::string argument;
    std::string folder;
  };
  const Case cases[] = {
      {"", folder.Path()},                               // the program's own folder
      {maps.Path() + "/", maps.Path()},                  // no trailing separator
      {".", maps.Path()},                                // relative to the working folder
      {maps.File("MAP5243958-1.BMP"), maps.Path()},      // a file stands for its folder
      {folder.File("missing"), folder.File("missing")},  // kept, with every map disabled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    TFakeGridView view;
    TGridTool tool(view);
    tool.FormCreate(folder.File("tolvane"), c.argument);
    EXPECT_EQ(tool.MapFolder, c.folder);
    EXPECT_EQ(view.shownFolder, c.folder);
    tool.FormShow();
    EXPECT_EQ(view.boxes.IsEnabled(fcMalas, msFull), c.folder == maps.Path());
  }
  ASSERT_EQ(::chdir("/"), 0);

  FixedChooser choose(maps.Path());
  tool.OpenFolderActExecute(choose);
  EXPECT_EQ(view.shownFolder, maps.Path());
}
