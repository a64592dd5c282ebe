// tolvane.exe started on a folder of its own, its windows found by their captions and looked at
// from outside: client sizes, tab order, states, and what the offset dialog and the about box
// hand back to the main window. Drops and icons are looked at on a main window of the test's own
// process.

#include <gtest/gtest.h>

#include <functional>

#include "gridtool/maps/grid_texts.h"
#include "gridtool/maps/map_catalogue.h"
#include "gridtool/test_support/test_maps.h"
#include "gridtool/ui/win32/about_form.h"
#include "gridtool/ui/win32/main_form.h"
#include "gridtool/ui/win32/map_view_form.h"
#include "gridtool/ui/win32/opt_form.h"
#include "gridtool/ui/window_texts.h"
#include "gridtool/window_logic/grid_tool.h"
#include "gridtool/window_logic/offset_texts.h"
#include "mapfiles/map_folder_texts.h"
#include "platform/gui/folder_arguments.h"
#include "platform/test_support/temp_folder.h"
#include "platform/test_support/ui_language_scope.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/test_support/window_probe.h"
#include "platform/win32/usage_box.h"
#include "platform/win32/window_layout.h"

namespace {

using namespace testing_support;

constexpr const wchar_t* kMainClass = L"VarkelTolvaneForm1";

// The control of the window that has the focus, once one has it; null after the timeout.
HWND FocusedControl(HWND window) {
  HWND focus = nullptr;
  WaitUntil([&] { return (focus = FocusOf(window)) != nullptr && IsChild(window, focus); });
  return focus;
}

class TolvaneWindow : public testing::Test {
 protected:
  // The language the program is started in.
  virtual TUiLanguage Language() const { return TUiLanguage::Japanese; }

  void SetUp() override {
    // Base maps of the normal type for Felucca & Trammel full scale and Malas 1/2 only.
    for (auto [facet, scale] : {std::pair{fcFeluccaTrammel, msFull}, std::pair{fcMalas, msHalf}})
      WriteBytes(GetBaseMapFileName(folder_.Path(), facet, mtNormal, scale), MakeMapFile(8, 8, RowStyle::Padded));
    program_ = std::make_unique<TProgramUnderTest>("tolvane", std::vector<std::string>{folder_.Path()}, Language());
    window_ = program_->WaitForWindow(kMainClass, WindowTexts(Language()).kMainFormCaption);
    ASSERT_NE(window_, nullptr);
    status_ = FindWindowExW(window_, nullptr, STATUSCLASSNAMEW, nullptr);
    ASSERT_NE(status_, nullptr);
  }

  void TearDown() override {
    if (window_ && IsWindow(window_)) {
      PostMessageW(window_, WM_CLOSE, 0, 0);
      DWORD exitCode = 1;
      EXPECT_TRUE(program_->WaitForExit(exitCode));
      EXPECT_EQ(exitCode, 0u);
    }
  }

  HWND Button(const char* caption) const { return ChildWithText(window_, "Button", caption); }
  HWND MapBox(int facetOnScreen, TMapScale scale) const {
    // The tick boxes follow their group box in the tab order: three after each.
    const std::vector<HWND> children = Children(window_);
    int group = -1;
    for (std::size_t i = 0; i < children.size(); ++i) {
      if ((GetWindowLongPtrW(children[i], GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
          ClassOf(children[i]) == "Button" && ++group == facetOnScreen)
        return children[i + 1 + static_cast<std::size_t>(scale)];
    }
    return nullptr;
  }

  TempFolder folder_;
  std::unique_ptr<TProgramUnderTest> program_;
  HWND window_ = nullptr;
  HWND status_ = nullptr;
};

TEST_F(TolvaneWindow, HasItsClientSizeTabOrderAndStartStates) {
  const SIZE client = ClientSize(window_);
  EXPECT_EQ(client.cx, 318);
  EXPECT_EQ(client.cy, 186);

  std::vector<std::string> tabOrder;
  for (HWND stop : TabStops(window_)) tabOrder.push_back(TextOf(stop));
  std::vector<std::string> expected = {
      "&Folder", "&Make", "&Cancel", "&Option", "&About", "Quit", MapTypeText(mtNormal), MapTypeText(mtXRay)};
  for (int group = 0; group < kFacetCount; ++group)
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) expected.push_back(MapScaleText(scale));
  EXPECT_EQ(tabOrder, expected);

  // The group boxes in tab order: Felucca & Trammel, Ilshenar, Malas, Tokuno.
  std::vector<std::string> groups;
  for (HWND child : Children(window_))
    if (ClassOf(child) == "Button" && (GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
      groups.push_back(TextOf(child));
  EXPECT_EQ(groups, (std::vector<std::string>{FacetCaption(fcFeluccaTrammel), FacetCaption(fcIlshenar),
                                              FacetCaption(fcMalas), FacetCaption(fcTokuno)}));

  // The first show worked out availability: only the boxes with a base map are enabled.
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(MapBox(0, msFull)); }));
  for (int group = 0; group < kFacetCount; ++group)
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      const bool available = (group == 0 && scale == msFull) || (group == 2 && scale == msHalf);
      EXPECT_EQ(IsWindowEnabled(MapBox(group, scale)) != 0, available) << group << " " << int{scale};
    }
  EXPECT_TRUE(IsWindowEnabled(Button("&Folder")));
  EXPECT_FALSE(IsWindowEnabled(Button("&Make")));
  EXPECT_FALSE(IsWindowEnabled(Button("&Cancel")));
  EXPECT_TRUE(IsWindowEnabled(Button("&Option")));
  EXPECT_TRUE(IsWindowEnabled(Button("&About")));
  EXPECT_TRUE(IsWindowEnabled(Button("Quit")));
  EXPECT_EQ(StatusTextLength(status_, 0), 0);
  EXPECT_EQ(StatusTextLength(status_, 1), 0);

  SaveWindowPictureIfAsked(window_, "win32-tolvane-idle");

  // A tick on an available map enables Make.
  Click(MapBox(0, msFull));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(Button("&Make")) != 0; }));
}

TEST_F(TolvaneWindow, OffsetDialogStepsWithinRangeAndOkHandsTheOffsetBack) {
  PostClick(Button("&Option"));
  HWND dialog = program_->WaitForWindow(kOptFormClassName, kOptFormCaption);
  ASSERT_NE(dialog, nullptr);
  const SIZE client = ClientSize(dialog);
  EXPECT_EQ(client.cx, 272);
  EXPECT_EQ(client.cy, 264);
  EXPECT_FALSE(IsWindowEnabled(window_));  // modal to the main window

  std::vector<std::string> tabOrder;
  for (HWND stop : TabStops(dialog)) tabOrder.push_back(TextOf(stop));
  // The described seven, then the map view's button.
  EXPECT_EQ(tabOrder, (std::vector<std::string>{"北", "東", "南", "西", "Clear", "&Ok", "&Cancel", kMapViewOpenText}));
  EXPECT_NE(ChildWithText(dialog, "Static", kOptFormLabelText), nullptr);
  EXPECT_NE(ChildWithText(dialog, "Static", "北0 / 西0"), nullptr);
  // The map view's button stands where no described control does.
  HWND mapButton = ChildWithText(dialog, "Button", kMapViewOpenText);
  ASSERT_NE(mapButton, nullptr);
  RECT mapPlace{};
  GetWindowRect(mapButton, &mapPlace);
  for (HWND control : Children(dialog)) {
    RECT place{}, both{};
    GetWindowRect(control, &place);
    EXPECT_TRUE(control == mapButton || !IntersectRect(&both, &place, &mapPlace)) << TextOf(control);
  }

  for (int i = 0; i < 5; ++i) Click(ChildWithText(dialog, "Button", "南"));
  Click(ChildWithText(dialog, "Button", "東"));
  EXPECT_NE(ChildWithText(dialog, "Static", "南4 / 東1"), nullptr);
  SaveWindowPictureIfAsked(dialog, "win32-tolvane-offset-dialog");

  PostClick(ChildWithText(dialog, "Button", "&Ok"));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window_) != 0; }));
  EXPECT_TRUE(WaitUntil([&] { return StatusTextLength(status_, 1) == Utf16Length(OffsetStatusText(4, 1)); }));
  EXPECT_EQ(StatusTextLength(status_, 0), Utf16Length(OffsetSummaryText(4, 1)));
  SaveWindowPictureIfAsked(window_, "win32-tolvane-offset-set");

  // Cancel throws the dialog's changes away; the texts of the offset stand again.
  PostClick(Button("&Option"));
  dialog = program_->WaitForWindow(kOptFormClassName, kOptFormCaption);
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(ChildWithText(dialog, "Static", "南4 / 東1"), nullptr);
  Click(ChildWithText(dialog, "Button", "Clear"));
  EXPECT_NE(ChildWithText(dialog, "Static", "北0 / 西0"), nullptr);
  PostClick(ChildWithText(dialog, "Button", "&Cancel"));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
  EXPECT_EQ(StatusTextLength(status_, 1), Utf16Length(OffsetStatusText(4, 1)));
}

TEST_F(TolvaneWindow, AboutBoxShowsTheRevisionAndClosesWithOk) {
  PostClick(Button("&About"));
  HWND about = program_->WaitForWindow(kAboutFormClassName, kAboutFormCaption);
  ASSERT_NE(about, nullptr);
  const SIZE client = ClientSize(about);
  EXPECT_EQ(client.cx, 254);
  EXPECT_EQ(client.cy, 79);
  EXPECT_NE(ChildWithText(about, "Static", kAboutRevisionText), nullptr);
  EXPECT_NE(ChildWithText(about, "Static", kMakerNotice), nullptr);
  SaveWindowPictureIfAsked(about, "win32-tolvane-about");
  PostClick(ChildWithText(about, "Button", "Ok"));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
}

TEST_F(TolvaneWindow, KeyboardReachesTheActionsByTheirAcceleratorsAndEscapeClosesTheBox) {
  // Alt+A, as the window's message loop gets it: the About action's accelerator.
  EXPECT_TRUE(WaitUntil([&] { return FocusOf(window_) == Button("&Folder"); }));  // the first in the tab order
  PostMessageW(window_, WM_SYSCHAR, 'a', 1 << 29);
  HWND about = program_->WaitForWindow(kAboutFormClassName, kAboutFormCaption);
  ASSERT_NE(about, nullptr);
  PostMessageW(ChildWithText(about, "Button", "Ok"), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));

  // Alt+O opens the offset dialog, with the keyboard on its first button; Escape there is Cancel,
  // after which the main window shows the offset as it stands.
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(window_) != 0; }));
  PostMessageW(window_, WM_SYSCHAR, 'o', 1 << 29);
  HWND dialog = program_->WaitForWindow(kOptFormClassName, kOptFormCaption);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return FocusOf(dialog) == ChildWithText(dialog, "Button", "北"); }));
  PostMessageW(ChildWithText(dialog, "Button", "北"), WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(WaitUntil([&] { return StatusTextLength(status_, 1) == Utf16Length(kNoOffsetText); }));
}

// Each window that a button opens gives the focus back to that button when it closes, whatever
// closed it; Space and Enter on the button open it again.
TEST_F(TolvaneWindow, EachDialogGivesTheFocusBackToItsButtonWhereSpaceAndEnterOpenItAgain) {
  struct TCase {
    const char* button;
    std::function<HWND()> find;
    std::function<void(HWND)> close;
  };
  const TCase cases[] = {
      {"&Folder", [&] { return program_->WaitForWindowHolding(L"#32770", kBrowseFolderTitle); },
       [](HWND browser) { PostMessageW(browser, WM_COMMAND, IDCANCEL, 0); }},
      {"&Option", [&] { return program_->WaitForWindow(kOptFormClassName, kOptFormCaption); },
       [](HWND dialog) { PressKey(FocusedControl(dialog), VK_ESCAPE); }},
      {"&About", [&] { return program_->WaitForWindow(kAboutFormClassName, kAboutFormCaption); },
       [](HWND about) { PressKey(FocusedControl(about), VK_RETURN); }},  // Enter on its focused Ok
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.button);
    HWND button = Button(c.button);
    PostClick(button);  // a click gives the button the focus, as the mouse does
    for (const WPARAM key : {WPARAM{0}, WPARAM{VK_SPACE}, WPARAM{VK_RETURN}}) {
      if (key != 0) PressKey(button, key);
      HWND opened = c.find();
      ASSERT_NE(opened, nullptr) << key;
      c.close(opened);
      ASSERT_TRUE(WaitUntil([&] { return !IsWindow(opened) || !IsWindowVisible(opened); })) << key;
      EXPECT_TRUE(WaitUntil([&] { return FocusOf(window_) == button; })) << key << ": " << TextOf(FocusOf(window_));
    }
  }
}

// In the offset dialog Enter presses the focused button, which is drawn as the default one, and
// with the focus on no button it is OK.
TEST_F(TolvaneWindow, InTheOffsetDialogEnterPressesTheFocusedButtonAndOnNoButtonIsOk) {
  PostClick(Button("&Option"));
  HWND dialog = program_->WaitForWindow(kOptFormClassName, kOptFormCaption);
  ASSERT_NE(dialog, nullptr);
  HWND north = ChildWithText(dialog, "Button", "北");
  HWND east = ChildWithText(dialog, "Button", "東");
  HWND ok = ChildWithText(dialog, "Button", "&Ok");
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(dialog) == north; }));
  EXPECT_EQ(ButtonType(north), BS_DEFPUSHBUTTON);
  EXPECT_EQ(ButtonType(ok), BS_PUSHBUTTON);

  PressKey(north, VK_RETURN);
  PressKey(north, VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return ChildWithText(dialog, "Static", "北2 / 西0") != nullptr; }));
  EXPECT_TRUE(IsWindowVisible(dialog));  // the grid moved; the dialog stays
  PressKey(north, VK_TAB);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(dialog) == east; }));
  EXPECT_TRUE(WaitUntil([&] { return ButtonType(east) == BS_DEFPUSHBUTTON && ButtonType(north) == BS_PUSHBUTTON; }));
  PressKey(east, VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return ChildWithText(dialog, "Static", "北2 / 東1") != nullptr; }));

  // The key that reaches the dialog itself, where the focus is when no control has it.
  PressKey(dialog, VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(WaitUntil([&] { return StatusTextLength(status_, 1) == Utf16Length(OffsetStatusText(-2, 1)); }));
  EXPECT_EQ(StatusTextLength(status_, 0), Utf16Length(OffsetSummaryText(-2, 1)));
  EXPECT_TRUE(WaitUntil([&] { return FocusOf(window_) == Button("&Option"); }));
}

// A run takes the focus off the button that started it before disabling it: Cancel gets it,
// where Enter cancels the run; after a run the focus is back on Make.
TEST_F(TolvaneWindow, DuringARunTheFocusIsOnCancelWhereEnterCancelsAndAfterItOnMake) {
  Click(MapBox(0, msFull));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Button("&Make")) != 0; }));
  PostClick(Button("&Make"));
  ASSERT_TRUE(WaitUntil([&] { return StatusTextLength(status_, 1) == Utf16Length(kRunCompletedText); }));
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(window_) == Button("&Make"); })) << TextOf(FocusOf(window_));
  const TTargetNames targets = GetTrgMapFileNames(folder_.Path(), fcFeluccaTrammel, mtXRay, msFull);
  const Bytes made = ReadBytes(targets.First);

  // A map of many rows, which takes a few seconds.
  WriteBytes(GetBaseMapFileName(folder_.Path(), fcFeluccaTrammel, mtNormal, msFull),
             MakeMapFile(8, 200000, RowStyle::Padded));
  PressKey(Button("&Make"), VK_RETURN);
  HWND cancel = Button("&Cancel");
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(cancel) && FocusOf(window_) == cancel; }))
      << TextOf(FocusOf(window_));
  EXPECT_FALSE(IsWindowEnabled(Button("&Make")));
  PressKey(cancel, VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return StatusTextLength(status_, 1) == Utf16Length(kRunCancelledText); }));
  EXPECT_TRUE(WaitUntil([&] { return FocusOf(window_) == Button("&Make"); })) << TextOf(FocusOf(window_));
  EXPECT_EQ(ReadBytes(targets.First), made);  // the cancelled map is not written
}

// A logoff during a run waits for it: the window answers that the session may not end yet, the
// run stops after its row as the close box stops it, nothing of that map is written, and the
// program ends, whether the logoff goes on or is cancelled meanwhile.
TEST_F(TolvaneWindow, ALogoffDuringARunStopsItAfterItsRowAndEndsTheProgramWithNothingOfThatMapWritten) {
  // A map of many rows, which takes a few seconds.
  WriteBytes(GetBaseMapFileName(folder_.Path(), fcFeluccaTrammel, mtNormal, msFull),
             MakeMapFile(8, 200000, RowStyle::Padded));
  const FolderFiles before = FilesOf(folder_.Path());
  Click(MapBox(0, msFull));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Button("&Make")) != 0; }));
  PostClick(Button("&Make"));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Button("&Cancel")) != 0; }));

  EXPECT_EQ(AskToEndTheSession(window_), FALSE);
  TellTheSessionEnds(window_, false);  // the user cancelled the logoff on Windows' screen
  DWORD exitCode = 1;
  ASSERT_TRUE(program_->WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
  window_ = nullptr;
  EXPECT_EQ(FilesOf(folder_.Path()), before);
}

// Without a run the session may end at once, and a logoff cancelled afterwards leaves the window
// as it was.
TEST_F(TolvaneWindow, WithoutARunALogoffMayEndTheSessionAtOnce) {
  Click(MapBox(0, msFull));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Button("&Make")) != 0; }));
  EXPECT_EQ(AskToEndTheSession(window_), TRUE);
  TellTheSessionEnds(window_, false);
  DWORD exitCode = 0;
  EXPECT_FALSE(program_->WaitForExit(exitCode, std::chrono::milliseconds(500)));
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_TRUE(IsWindowEnabled(Button("&Make")));
}

// Alt+M with the focus on a tick box starts a run as Make does, and Cancel has the focus during
// it: Space, which on the tick box would untick it while the run goes on, cancels the run.
TEST_F(TolvaneWindow, ARunStartedWithAltMFromATickBoxGivesCancelTheFocusWhereSpaceCancels) {
  HWND box = MapBox(0, msFull);
  Click(box);  // a click gives the box the focus, as the mouse does
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Button("&Make")) != 0; }));
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(window_) == box; })) << TextOf(FocusOf(window_));
  // A map of many rows, which takes a few seconds.
  WriteBytes(GetBaseMapFileName(folder_.Path(), fcFeluccaTrammel, mtNormal, msFull),
             MakeMapFile(8, 200000, RowStyle::Padded));
  PostMessageW(box, WM_SYSCHAR, 'm', 1 << 29);
  HWND cancel = Button("&Cancel");
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(cancel) && FocusOf(window_) == cancel; }))
      << TextOf(FocusOf(window_));
  PressKey(cancel, VK_SPACE);
  ASSERT_TRUE(WaitUntil([&] { return StatusTextLength(status_, 1) == Utf16Length(kRunCancelledText); }));
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  // After the run the focus is back on a control that takes it (not on the disabled Cancel).
  EXPECT_TRUE(WaitUntil([&] {
    HWND focus = FocusOf(window_);
    return focus != nullptr && focus != cancel && IsWindowEnabled(focus);
  })) << TextOf(FocusOf(window_));
}

TEST_F(TolvaneWindow, FolderOpensTheShellsFolderBrowserWithItsTitleAndCancelChangesNothing) {
  Click(MapBox(0, msFull));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Button("&Make")) != 0; }));
  PostClick(Button("&Folder"));
  HWND browser = program_->WaitForWindowHolding(L"#32770", kBrowseFolderTitle);
  ASSERT_NE(browser, nullptr);
  SaveWindowPictureIfAsked(browser, "win32-tolvane-folder-browser");
  PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(browser); }));
  // The map folder stays: its map is still available and ticked, so Make stays enabled.
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(window_) != 0; }));
  EXPECT_TRUE(IsWindowEnabled(MapBox(0, msFull)));
  EXPECT_TRUE(IsWindowEnabled(Button("&Make")));
}

// The program's window takes files dropped from Explorer; what it does with them is seen on a
// window of this process below.
TEST_F(TolvaneWindow, TakesDroppedFiles) { EXPECT_NE(GetWindowLongPtrW(window_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0); }

TEST_F(TolvaneWindow, MakeRunsTheTickedMapAndGivesTheActionsBack) {
  Click(MapBox(0, msFull));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Button("&Make")) != 0; }));
  PostClick(Button("&Make"));
  ASSERT_TRUE(WaitUntil([&] { return StatusTextLength(status_, 1) == Utf16Length(kRunCompletedText); }));
  // The actions come back last.
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(Button("&Cancel")); }));
  const TTargetNames targets = GetTrgMapFileNames(folder_.Path(), fcFeluccaTrammel, mtXRay, msFull);
  EXPECT_EQ(ReadBytes(targets.First).size(), MakeMapFile(8, 8, RowStyle::Padded).size());
  EXPECT_EQ(ReadBytes(targets.Second).size(), MakeMapFile(8, 8, RowStyle::Padded).size());
  for (const char* enabled : {"&Folder", "&Make", "&Option", "&About", "Quit"})
    EXPECT_TRUE(IsWindowEnabled(Button(enabled)));
  EXPECT_FALSE(IsWindowEnabled(Button("&Cancel")));
}

// The error box of a run: the failure's own text first, then the file and the reason.
TEST_F(TolvaneWindow, ErrorBoxOfARunNamesTheFileAndTheReasonBelowItsText) {
  const std::string map = GetBaseMapFileName(folder_.Path(), fcMalas, mtNormal, msHalf);
  Bytes cut = MakeMapFile(8, 8, RowStyle::Padded);
  cut.resize(1100);
  WriteBytes(map, cut);
  Click(MapBox(2, msHalf));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Button("&Make")) != 0; }));
  PostClick(Button("&Make"));
  HWND box =
      program_->WaitForWindowHolding(L"#32770", "Stream read error\n\"" + map + "\": the file ends after 1100 bytes");
  ASSERT_NE(box, nullptr);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(Button("&Make")) != 0; }));
  EXPECT_EQ(ReadBytes(map), cut);
  // The keyboard is back on Make, where the run started.
  EXPECT_TRUE(WaitUntil([&] { return FocusOf(window_) == Button("&Make"); })) << TextOf(FocusOf(window_));
}

TEST_F(TolvaneWindow, QuitEndsTheProgram) {
  PostClick(Button("Quit"));
  DWORD exitCode = 1;
  ASSERT_TRUE(program_->WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
  window_ = nullptr;
}

}  // namespace

namespace {

// A folder named on the command line that is not there is said so in a message box, in the
// windows' language, then the window starts on it as described: every tick box grey.
TEST(TolvaneWindowStart, AFolderArgumentThatIsNotThereIsSaidSoBeforeTheWindowStarts) {
  TempFolder folder;
  const std::string missing = folder.File("uoam");
  const struct {
    TUiLanguage language;
    std::string text;
  } cases[] = {
      {TUiLanguage::Japanese, "\"" + missing + "\" というフォルダはありません。マップは見つかりません。"},
      {TUiLanguage::English, "\"" + missing + "\": no such folder, so no map can be found there"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UiLanguageName(c.language));
    TProgramUnderTest program("tolvane", {missing}, c.language);
    HWND box = program.WaitForWindowHolding(L"#32770", c.text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), "tolvane");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    HWND window = program.WaitForWindow(kMainClass, WindowTexts(c.language).kMainFormCaption);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowEnabled(ChildWithText(window, "Button", "&Make")));
    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(program.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
  }
}

}  // namespace

namespace {

// tolvane's main window made in the test's own process, on a folder with the Malas 1/2 map, and
// shown: a drop block made here reaches it (see MakeDrop), and its icons are its own handles.
// The test program carries tolvane's icon group, as tolvane.exe does.
class TolvaneWindowHere : public testing::Test {
 protected:
  void SetUp() override {
    StartCommonControls(ICC_STANDARD_CLASSES | ICC_BAR_CLASSES);
    WriteBytes(GetBaseMapFileName(folder_.Path(), fcMalas, mtNormal, msHalf), MakeMapFile(8, 8, RowStyle::Padded));
    form_ = std::make_unique<TForm1>(folder_.File("tolvane.exe"), folder_.Path());
    form_->Show(SW_SHOW);
    ProcessPendingMessages();
    folderButton_ = ChildWithText(form_->Window(), "Button", "&Folder");
  }
  void TearDown() override {
    DestroyWindowHere(form_->Window());
    form_.reset();
  }
  void Drop(const std::vector<std::string>& paths) { DropOnto(form_->Window(), paths); }
  std::string ShownFolder() const { return ToolTipTextOf(form_->Window(), folderButton_); }
  bool Usable(TFacet facet, TMapScale scale) const {
    const std::vector<HWND> boxes = TabStops(form_->Window());
    // The tab order: six buttons, two lists, then the tick boxes in TFacet order.
    return IsWindowEnabled(boxes.at(8 + static_cast<std::size_t>(facet) * kMapScaleCount + scale)) != 0;
  }

  TempFolder folder_;
  std::unique_ptr<TForm1> form_;
  HWND folderButton_ = nullptr;
};

// A folder dropped onto the window becomes the map folder as Folder would make it: the window's
// tooltip names it and its maps' tick boxes are usable. A map file stands for its folder;
// another file changes nothing.
TEST_F(TolvaneWindowHere, FolderOrMapFileDroppedOntoTheWindowBecomesTheMapFolder) {
  ASSERT_EQ(ShownFolder(), kMapFolderTipPrefix + folder_.Path());
  ASSERT_TRUE(Usable(fcMalas, msHalf));
  TempFolder other;
  WriteBytes(GetBaseMapFileName(other.Path(), fcTokuno, mtNormal, msQuarter), MakeMapFile(8, 8, RowStyle::Padded));
  WriteBytes(other.File("notes.txt"), {0});

  Drop({other.File("notes.txt")});
  EXPECT_EQ(ShownFolder(), kMapFolderTipPrefix + folder_.Path());
  Drop({other.Path()});
  EXPECT_EQ(ShownFolder(), kMapFolderTipPrefix + other.Path());
  EXPECT_TRUE(Usable(fcTokuno, msQuarter));
  EXPECT_FALSE(Usable(fcMalas, msHalf));
  Drop({GetBaseMapFileName(folder_.Path(), fcMalas, mtNormal, msHalf)});
  EXPECT_EQ(ShownFolder(), kMapFolderTipPrefix + folder_.Path());
  EXPECT_TRUE(Usable(fcMalas, msHalf));
  EXPECT_FALSE(Usable(fcTokuno, msQuarter));
}

// The program's icon on the title bar (small) and for Alt+Tab (big), in the sizes of the
// window's dpi.
TEST_F(TolvaneWindowHere, ShowsTheProgramsIconInTheSizesOfItsDpi) {
  const UINT dpi = GetDpiForWindow(form_->Window());
  EXPECT_EQ(WindowIconSize(form_->Window(), ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, dpi));
  EXPECT_EQ(WindowIconSize(form_->Window(), ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, dpi));
}

class TolvaneWindowInEnglish : public TolvaneWindow {
 protected:
  TUiLanguage Language() const override { return TUiLanguage::English; }
  // The offset texts and the map words of the test's side, in English too.
  TUiLanguageScope english_{TUiLanguage::English};
  const TWindowTexts& en = kEnglishWindowTexts;
  const TGridTexts& words = kEnglishGridTexts;
};

// Every control with a text lies inside its window, and the English windows' font has a glyph
// for each of its characters (none is drawn as a box). How wide each text shows in its control
// is looked at in the same windows made in the test's own process (TolvaneWindowsHere below),
// where the font that a control draws its text in is at hand.
void ExpectTextsFit(HWND window, TWindowFontRole role) {
  for (HWND child : Children(window)) {
    const std::string text = TextOf(child);
    if (text.empty() || ClassOf(child) == "ComboBox") continue;
    EXPECT_TRUE(InsideItsWindow(child)) << ClassOf(child) << " " << text;
    EXPECT_EQ(MissingGlyphs(role, TUiLanguage::English, text), "") << ClassOf(child) << " " << text;
  }
}

// English texts, measured in the English windows' font.
int EnglishTextWidth(HWND control, const std::string& text) {
  return TextWidth(control, TWindowFontRole::Main, TUiLanguage::English, text);
}

TEST_F(TolvaneWindowInEnglish, EveryWindowShowsTheEnglishTextsWholeInItsControls) {
  EXPECT_EQ(ClientSize(window_).cx, 318);
  EXPECT_EQ(ClientSize(window_).cy, 186);
  std::vector<std::string> tabOrder;
  for (HWND stop : TabStops(window_)) tabOrder.push_back(TextOf(stop));
  std::vector<std::string> expected;
  for (const TActionText* action :
       {&en.OpenFolderAct, &en.MakeAct, &en.CancelAct, &en.OptAct, &en.AboutAct, &en.QuitAct})
    expected.push_back(action->caption);
  expected.insert(expected.end(), {words.MapTypeTexts[mtNormal], words.MapTypeTexts[mtXRay]});
  for (int group = 0; group < kFacetCount; ++group)
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) expected.push_back(words.MapScaleTexts[scale]);
  EXPECT_EQ(tabOrder, expected);
  // A group box reads '&' as an accelerator's mark: "Felucca & Trammel" stands there doubled.
  std::vector<std::string> groups;
  for (HWND child : Children(window_))
    if (ClassOf(child) == "Button" && (GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
      groups.push_back(TextOf(child));
  EXPECT_EQ(groups, (std::vector<std::string>{"Felucca && Trammel", "Ilshenar", "Malas", "Tokuno"}));
  EXPECT_NE(ChildWithText(window_, "Static", en.BaseListLabel), nullptr);
  EXPECT_NE(ChildWithText(window_, "Static", en.TargetListLabel), nullptr);
  ExpectTextsFit(window_, TWindowFontRole::Main);
  for (HWND list : Children(window_)) {
    if (ClassOf(list) != "ComboBox") continue;
    for (const char* item : words.MapTypeTexts) EXPECT_LE(EnglishTextWidth(list, item), TextRoom(list)) << item;
  }
  EXPECT_NE(ToolTipTextOf(window_, Button("&Folder")).find(en.kMapFolderTipPrefix), std::string::npos);
  SaveWindowPictureIfAsked(window_, "win32-tolvane-idle-en");

  // The offset dialog: its texts, each of the offsets' words in the label beside the south button.
  PostClick(Button("&Option"));
  HWND dialog = program_->WaitForWindow(kOptFormClassName, en.kOptFormCaption);
  ASSERT_NE(dialog, nullptr);
  tabOrder.clear();
  for (HWND stop : TabStops(dialog)) tabOrder.push_back(TextOf(stop));
  EXPECT_EQ(tabOrder, (std::vector<std::string>{en.NBtnCaption, en.EBtnCaption, en.SBtnCaption, en.WBtnCaption,
                                                en.ClearCaption, en.OkCaption, en.CancelCaption, en.MapViewOpen}));
  EXPECT_NE(ChildWithText(dialog, "Static", en.OptFormLabel), nullptr);
  HWND deltaLB = ChildWithText(dialog, "Static", "N0 / W0");
  ASSERT_NE(deltaLB, nullptr);
  ExpectTextsFit(dialog, TWindowFontRole::Dialog);
  for (std::int32_t dy = MinDelta; dy <= MaxDelta; ++dy)
    for (std::int32_t dx = MinDelta; dx <= MaxDelta; ++dx)
      EXPECT_LE(TextWidth(deltaLB, TWindowFontRole::Dialog, TUiLanguage::English, OffsetDialogText(dy, dx)),
                TextRoom(deltaLB));
  for (int i = 0; i < 2; ++i) Click(ChildWithText(dialog, "Button", en.SBtnCaption));
  Click(ChildWithText(dialog, "Button", en.EBtnCaption));
  EXPECT_NE(ChildWithText(dialog, "Static", "S2 / E1"), nullptr);
  SaveWindowPictureIfAsked(dialog, "win32-tolvane-offset-dialog-en");
  // The map view from the dialog's button, following the dialog's offset in English words.
  PostClick(ChildWithText(dialog, "Button", en.MapViewOpen));
  HWND view = program_->WaitForWindow(kMapViewFormClassName, en.kMapViewCaption);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return ChildWithText(view, "Static", OffsetStatusText(2, 1)) != nullptr; }));
  ExpectTextsFit(view, TWindowFontRole::Main);
  SaveWindowPictureIfAsked(view, "win32-tolvane-map-view-en");
  PostMessageW(view, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(view); }));
  PostClick(ChildWithText(dialog, "Button", en.OkCaption));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(WaitUntil([&] { return StatusTextLength(status_, 1) == Utf16Length(OffsetStatusText(2, 1)); }));
  SaveWindowPictureIfAsked(window_, "win32-tolvane-offset-set-en");

  // Panel 1 shows every status text whole beside the widest offset summary of panel 0.
  const int summary =
      EnglishTextWidth(status_, OffsetSummaryText(MinDelta, MinDelta)) + 4 * GetSystemMetrics(SM_CXBORDER);
  const int room = ClientSize(status_).cx - summary - 2 * 4;
  std::vector<std::string> statuses{words.RunCompleted, words.RunCancelled};
  for (TFacet facet = 0; facet < kFacetCount; ++facet)
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale)
      for (const char* stage :
           {words.CheckStage, words.RepairedStage, words.LoadingStage, words.ReducingStage, words.SavingStage})
        statuses.push_back(GetMapLabel(facet, scale) + stage);
  for (std::int32_t dy = MinDelta; dy <= MaxDelta; ++dy)
    for (std::int32_t dx = MinDelta; dx <= MaxDelta; ++dx) statuses.push_back(OffsetStatusText(dy, dx));
  for (const std::string& text : statuses) EXPECT_LE(EnglishTextWidth(status_, text), room) << text;

  PostClick(Button("&About"));
  HWND about = program_->WaitForWindow(kAboutFormClassName, en.kAboutFormCaption);
  ASSERT_NE(about, nullptr);
  EXPECT_NE(ChildWithText(about, "Static", en.AboutRevision), nullptr);
  EXPECT_NE(ChildWithText(about, "Static", en.kMakerNotice), nullptr);
  ExpectTextsFit(about, TWindowFontRole::Main);
  SaveWindowPictureIfAsked(about, "win32-tolvane-about-en");
  PostClick(ChildWithText(about, "Button", en.AboutOkCaption));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }));

  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(window_) != 0; }));
  PostClick(Button("&Folder"));
  HWND browser = program_->WaitForWindowHolding(L"#32770", en.kBrowseFolderTitle);
  ASSERT_NE(browser, nullptr);
  SaveWindowPictureIfAsked(browser, "win32-tolvane-folder-browser-en");
  PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(browser); }));

  // A run ends with the English words.
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(window_) != 0; }));
  Click(MapBox(0, msFull));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(Button("&Make")) != 0; }));
  PostClick(Button("&Make"));
  EXPECT_TRUE(WaitUntil([&] { return StatusTextLength(status_, 1) == Utf16Length(words.RunCompleted); }));
}

// --help shows the usage in the program's usage box, whose OK ends the program; a wrong
// argument shows its problem above the usage, and the program ends with 2.
TEST(TolvaneWindowStart, HelpAndAWrongArgumentShowTheUsageInItsBox) {
  struct TCase {
    const char* argument;
    std::string firstLine;
    DWORD exitCode;
  };
  const std::string usage = FolderArgumentsUsage("tolvane", kTolvaneDescription, kMapFolderArgumentWords);
  for (const TCase& c : {TCase{"--help", usage.substr(0, usage.find('\n')), 0}, TCase{"--bogus", "tolvane: ", 2}}) {
    SCOPED_TRACE(c.argument);
    TProgramUnderTest program("tolvane", {c.argument});
    HWND box = program.WaitForWindow(kUsageBoxClassName, "tolvane");
    ASSERT_NE(box, nullptr);
    HWND text = FindWindowExW(box, nullptr, L"Static", nullptr);
    while (text && TextOf(text).empty()) text = FindWindowExW(box, text, L"Static", nullptr);  // past the icon
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(TextOf(text).rfind(c.firstLine, 0), 0u) << TextOf(text);
    EXPECT_NE(TextOf(text).find("  --lang ja|en    The windows' language"), std::string::npos);
    PressKey(FocusedControl(box), VK_RETURN);
    DWORD exitCode = 99;
    ASSERT_TRUE(program.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, c.exitCode);
  }
}

// Without --lang the windows speak the user's UI language, as this test reads it.
TEST(TolvaneWindowStart, WithoutALanguageTheWindowsSpeakTheUsersUiLanguage) {
  const TUiLanguage language = SystemUiLanguage();
  TempFolder folder;
  TProgramUnderTest program("tolvane", {folder.Path()}, std::nullopt);
  HWND window = program.WaitForWindow(kMainClass, WindowTexts(language).kMainFormCaption);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(ChildWithText(window, "Static", WindowTexts(language).BaseListLabel), nullptr);
  EXPECT_NE(ChildWithText(window, "Button", LiteralCaption(GridTexts(language).FacetCaptions[fcFeluccaTrammel])),
            nullptr);
  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  EXPECT_TRUE(program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace

namespace {

// Every control of a window made here shows its text whole: as wide as it shows in the font the
// control draws it in, it takes no more than the control's room for it (a push button's inside
// its focus rectangle), and the control lies inside the window.
void ExpectShownWhole(HWND window) {
  for (HWND child : Children(window)) {
    const std::string text = TextOf(child);
    const std::string kind = ClassOf(child);
    if (text.empty() || kind == "ComboBox" || kind == "msctls_statusbar32") continue;
    EXPECT_LE(ShownTextWidth(child), TextRoom(child)) << kind << " " << text;
    EXPECT_TRUE(InsideItsWindow(child)) << kind << " " << text;
  }
}

// tolvane's windows made in the test's own process in each language, in the fonts this system
// gives them, whatever their width: each text shows whole in its control.
TEST(TolvaneWindowsHere, EachTextShowsWholeInItsControlInTheFontItIsDrawnIn) {
  StartCommonControls(ICC_STANDARD_CLASSES | ICC_BAR_CLASSES);
  TempFolder folder;
  WriteBytes(GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msHalf), MakeMapFile(8, 8, RowStyle::Padded));
  for (const TUiLanguage language : {TUiLanguage::Japanese, TUiLanguage::English}) {
    SCOPED_TRACE(UiLanguageName(language));
    const TUiLanguageScope scope(language);
    TForm1 form(folder.File("tolvane.exe"), folder.Path());
    form.Show(SW_SHOW);
    ProcessPendingMessages();
    ExpectShownWhole(form.Window());
    {
      TAboutForm about(form.Window());
      ExpectShownWhole(about.Window());
    }
    {
      // The offset text at every offset.
      TOptForm dialog(form.Window());
      for (std::int32_t dy = MinDelta; dy <= MaxDelta; ++dy)
        for (std::int32_t dx = MinDelta; dx <= MaxDelta; ++dx) {
          dialog.SetDelta(TOffsetPicker::TField::DeltaY, dy);
          dialog.SetDelta(TOffsetPicker::TField::DeltaX, dx);
          ExpectShownWhole(dialog.Window());
        }
    }
    {
      TMapViewForm view;
      view.SetOffset(MinDelta, MinDelta);
      ExpectShownWhole(view.Window());
    }
    DestroyWindowHere(form.Window());
  }
}

}  // namespace
