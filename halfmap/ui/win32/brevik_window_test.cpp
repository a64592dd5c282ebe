// brevik.exe started on a folder of its own, its window found by its caption and looked at
// from outside: client size, tab order, the states after the map check and after a run. Drops
// and icons are looked at on a window of the test's own process.

#include <gtest/gtest.h>

#include "halfmap/force_break.h"
#include "halfmap/half_map_names.h"
#include "halfmap/repair_controller.h"
#include "halfmap/repair_texts.h"
#include "halfmap/test_support/test_maps.h"
#include "halfmap/ui/win32/form1.h"
#include "platform/os/file_system.h"
#include "platform/os/wide_text.h"
#include "platform/test_support/temp_folder.h"
#include "platform/test_support/ui_language_scope.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/test_support/window_probe.h"
#include "platform/win32/window_font.h"
#include "platform/win32/window_layout.h"

namespace {

using namespace testing_support;

constexpr const wchar_t* kClass = L"VarkelBrevikForm1";
constexpr const char* kCaption = "Trammel 1/2MAPの修正";

// The window of a brevik started elsewhere, and its status bar.
struct TBrevikWindowOf {
  explicit TBrevikWindowOf(const TProgramUnderTest& program) : window(program.WaitForWindow(kClass, kCaption)) {
    if (window) status = FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr);
  }
  HWND window = nullptr;
  HWND status = nullptr;
};

struct TBrevik {
  // folder: the folder argument; none when empty. The window speaks the language given, or with
  // none the system's.
  explicit TBrevik(const std::string& folder, std::optional<TUiLanguage> language = TUiLanguage::Japanese)
      : program("brevik", folder.empty() ? std::vector<std::string>{} : std::vector<std::string>{folder}, language) {
    window = program.WaitForWindow(kClass, RepairTexts(language.value_or(SystemUiLanguage())).FormCaption);
    if (window) status = FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr);
  }
  HWND Child(const char* className, const char* text) const { return ChildWithText(window, className, text); }
  bool StatusIs(const char* text) const { return StatusTextLength(status, 0) == Utf16Length(text); }

  TProgramUnderTest program;
  HWND window = nullptr;
  HWND status = nullptr;
};

TEST(BrevikWindow, WithoutMapsHasItsSizeTabOrderAndEnterOnTheFocusedQuitButtonCloses) {
  TempFolder folder;
  TBrevik brevik(folder.Path());
  ASSERT_NE(brevik.window, nullptr);
  const SIZE client = ClientSize(brevik.window);
  EXPECT_EQ(client.cx, 270);
  EXPECT_EQ(client.cy, 158);

  std::vector<std::string> tabOrder;
  for (HWND stop : TabStops(brevik.window)) tabOrder.push_back(TextOf(stop));
  EXPECT_EQ(tabOrder, (std::vector<std::string>{kRunCaption, kQuitCaption}));
  std::vector<std::string> bars;
  for (HWND child : Children(brevik.window))
    if (ClassOf(child) == "msctls_progress32") bars.push_back(ClassOf(child));
  EXPECT_EQ(bars.size(), 3u);

  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(kNoMapStatus); }));
  for (const char* label : {"通常", "固定物無し", "Ｘ線"}) EXPECT_FALSE(IsWindowEnabled(brevik.Child("Static", label)));
  EXPECT_FALSE(IsWindowEnabled(brevik.Child("Button", kRunCaption)));

  // The keyboard is on the quit button, where Enter closes.
  HWND quit = brevik.Child("Button", kQuitCaption);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(brevik.window) == quit; })) << TextOf(FocusOf(brevik.window));
  PressKey(quit, VK_RETURN);
  DWORD exitCode = 1;
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

TEST(BrevikWindow, WithoutAFolderArgumentLooksInItsOwnFolderAndAsksOnceWhenItHoldsNoMap) {
  // The test's folder, where brevik.exe stands, holds no full-scale map.
  TBrevik brevik("");
  ASSERT_NE(brevik.window, nullptr);
  HWND browser = brevik.program.WaitForWindowHolding(L"#32770", kMapFolderTitle);
  ASSERT_NE(browser, nullptr);
  PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(kNoMapStatus); }));
  EXPECT_FALSE(IsWindowEnabled(brevik.Child("Button", kRunCaption)));
  // The window has the keyboard again once the browser has gone.
  EXPECT_TRUE(WaitUntil([&] { return FocusOf(brevik.window) == brevik.Child("Button", kQuitCaption); }));
  PostMessageW(brevik.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

TEST(BrevikWindow, RunsTheRowWhoseMapWasFoundAndStaysDone) {
  TempFolder folder;
  halfmap_testing::WriteMap(HalfMapSourceName(folder.Path(), "NS"), 12, 6);
  TBrevik brevik(folder.Path());
  ASSERT_NE(brevik.window, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(kReadyStatus); }));
  EXPECT_FALSE(IsWindowEnabled(brevik.Child("Static", "通常")));
  EXPECT_TRUE(IsWindowEnabled(brevik.Child("Static", "固定物無し")));
  EXPECT_FALSE(IsWindowEnabled(brevik.Child("Static", "Ｘ線")));
  SaveWindowPictureIfAsked(brevik.window, "win32-brevik-ready");
  HWND run = brevik.Child("Button", kRunCaption);
  ASSERT_TRUE(IsWindowEnabled(run));

  PostClick(run);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(kDoneStatus); }));
  EXPECT_FALSE(IsWindowEnabled(run));
  EXPECT_TRUE(WaitUntil([&] { return brevik.Child("Button", kQuitCaption) != nullptr; }));
  EXPECT_TRUE(FileExists(HalfMapTargetName(folder.Path(), "NS")));
  EXPECT_FALSE(FileExists(HalfMapTargetName(folder.Path(), "")));
  SaveWindowPictureIfAsked(brevik.window, "win32-brevik-done");

  PostMessageW(brevik.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

// The program's window takes files dropped from Explorer; what it does with them is seen on a
// window of this process below.
TEST(BrevikWindow, TakesDroppedFiles) {
  TempFolder folder;
  TBrevik brevik(folder.Path());
  ASSERT_NE(brevik.window, nullptr);
  EXPECT_NE(GetWindowLongPtrW(brevik.window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  PostMessageW(brevik.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  EXPECT_TRUE(brevik.program.WaitForExit(exitCode));
}

// The keyboard works the run: Enter on the run button, which has the focus once the maps are
// found, starts it; the focus goes on to the break button, where Space breaks it; after the run
// the focus stays there, on the quit button, where Enter closes.
TEST(BrevikWindow, TheKeyboardStartsBreaksAndEndsARun) {
  TempFolder folder;
  // A map of many rows, which takes some seconds.
  halfmap_testing::WriteMap(HalfMapSourceName(folder.Path(), "X"), 4, 200000);
  TBrevik brevik(folder.Path());
  ASSERT_NE(brevik.window, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(kReadyStatus); }));
  HWND run = brevik.Child("Button", kRunCaption);
  HWND quit = brevik.Child("Button", kQuitCaption);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(brevik.window) == run; })) << TextOf(FocusOf(brevik.window));
  EXPECT_EQ(ButtonType(run), BS_DEFPUSHBUTTON);  // drawn as the button that Enter presses

  PressKey(run, VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(quit) == kBreakCaption && FocusOf(brevik.window) == quit; }))
      << TextOf(FocusOf(brevik.window));
  EXPECT_FALSE(IsWindowEnabled(run));
  PressKey(quit, VK_SPACE);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(kBreakText); }));
  EXPECT_TRUE(WaitUntil([&] { return TextOf(quit) == kQuitCaption; }));
  EXPECT_EQ(FocusOf(brevik.window), quit);
  EXPECT_FALSE(FileExists(HalfMapTargetName(folder.Path(), "X")));

  PressKey(quit, VK_RETURN);
  DWORD exitCode = 1;
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

// A logoff during a run waits for it: the window answers that the session may not end yet, the
// run stops after its row as the close box stops it, the half-scale map that was there stays as
// it was, and the program ends, whether the logoff goes on or is cancelled meanwhile.
TEST(BrevikWindow, ALogoffDuringARunStopsItAfterItsRowAndEndsTheProgramWithTheOldMapKept) {
  for (const bool ending : {false, true}) {
    SCOPED_TRACE(ending);
    TempFolder folder;
    // A map of many rows, which takes some seconds, and the half-scale map of an earlier run.
    halfmap_testing::WriteMap(HalfMapSourceName(folder.Path(), "X"), 4, 200000);
    halfmap_testing::WriteMap(HalfMapTargetName(folder.Path(), "X"), 2, 3);
    const FolderFiles before = FilesOf(folder.Path());
    TBrevik brevik(folder.Path());
    ASSERT_NE(brevik.window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(kReadyStatus); }));
    PostClick(brevik.Child("Button", kRunCaption));
    ASSERT_TRUE(WaitUntil([&] { return brevik.Child("Button", kBreakCaption) != nullptr; }));

    EXPECT_EQ(AskToEndTheSession(brevik.window), FALSE);
    TellTheSessionEnds(brevik.window, ending);
    DWORD exitCode = 1;
    ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(FilesOf(folder.Path()), before);
  }
}

// Without a run the session may end at once, and a logoff cancelled afterwards leaves the window
// as it was.
TEST(BrevikWindow, WithoutARunALogoffMayEndTheSessionAtOnce) {
  TempFolder folder;
  halfmap_testing::WriteMap(HalfMapSourceName(folder.Path(), "NS"), 12, 6);
  TBrevik brevik(folder.Path());
  ASSERT_NE(brevik.window, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(kReadyStatus); }));
  EXPECT_EQ(AskToEndTheSession(brevik.window), TRUE);
  TellTheSessionEnds(brevik.window, false);
  DWORD exitCode = 0;
  EXPECT_FALSE(brevik.program.WaitForExit(exitCode, std::chrono::milliseconds(500)));
  EXPECT_TRUE(IsWindowEnabled(brevik.Child("Button", kRunCaption)));
  PostMessageW(brevik.window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

// A run started with the mouse gives the break button the focus too: Enter breaks it.
TEST(BrevikWindow, ARunStartedWithAClickGivesTheBreakButtonTheFocus) {
  TempFolder folder;
  halfmap_testing::WriteMap(HalfMapSourceName(folder.Path(), "X"), 4, 200000);
  TBrevik brevik(folder.Path());
  ASSERT_NE(brevik.window, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(kReadyStatus); }));
  HWND run = brevik.Child("Button", kRunCaption);
  HWND quit = brevik.Child("Button", kQuitCaption);
  PostClick(run);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(quit) == kBreakCaption && FocusOf(brevik.window) == quit; }))
      << TextOf(FocusOf(brevik.window));
  PressKey(quit, VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(kBreakText); }));
  EXPECT_EQ(FocusOf(brevik.window), quit);
  PostMessageW(brevik.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  EXPECT_TRUE(brevik.program.WaitForExit(exitCode));
}

// The row labels are as wide as their texts in the window's font.
TEST(BrevikWindow, RowLabelsShowTheirTextsWhole) {
  TempFolder folder;
  TBrevik brevik(folder.Path());
  ASSERT_NE(brevik.window, nullptr);
  const int dpi = static_cast<int>(GetDpiForWindow(brevik.window));
  LOGFONTW face{};
  face.lfHeight = -MulDiv(12, dpi, 96);
  face.lfCharSet = SHIFTJIS_CHARSET;
  wcscpy(face.lfFaceName, L"MS Shell Dlg 2");
  HFONT font = CreateFontIndirectW(&face);
  for (const char* label : {"通常", "固定物無し", "Ｘ線"}) {
    HWND control = brevik.Child("Static", label);
    ASSERT_NE(control, nullptr) << label;
    EXPECT_GE(ClientSize(control).cx, TextExtent(font, WideText(label)).cx) << label;
  }
  DeleteObject(font);
  PostMessageW(brevik.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

// A failed run keeps its short text in the status bar; the file and the system's reason become
// the bar's tooltip, while the other controls show the folder.
TEST(BrevikWindow, AFailedRunShowsTheFileAndTheReasonAsTheStatusBarsTooltip) {
  TempFolder folder;
  const std::string source = HalfMapSourceName(folder.Path(), "NS");
  halfmap_testing::Bytes cut = halfmap_testing::MakeMapBytes(12, 6);
  cut.resize(1100);
  WriteBytes(source, cut);
  TBrevik brevik(folder.Path());
  ASSERT_NE(brevik.window, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(kReadyStatus); }));
  PostClick(brevik.Child("Button", kRunCaption));
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs("read file error"); }));
  EXPECT_TRUE(WaitUntil([&] {
    return ToolTipTextOf(brevik.window, brevik.status) ==
           "Cannot read \"" + source + "\". The file ends after 1100 bytes.";
  })) << ToolTipTextOf(brevik.window, brevik.status);
  const std::string folderTip = ToolTipTextOf(brevik.window, brevik.Child("Button", kQuitCaption));
  EXPECT_NE(folderTip.find(kFolderTipPrefix), std::string::npos) << folderTip;
  PostMessageW(brevik.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

// A folder named on the command line that is not there is said so in a message box, in the
// window's language, then the window starts on it as described.
TEST(BrevikWindow, AFolderArgumentThatIsNotThereIsSaidSoBeforeTheWindowStarts) {
  TempFolder folder;
  const std::string missing = folder.File("uoam");
  TProgramUnderTest program("brevik", {missing});
  HWND box = program.WaitForWindowHolding(L"#32770",
                                          "\"" + missing + "\" というフォルダはありません。マップは見つかりません。");
  ASSERT_NE(box, nullptr);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  TBrevikWindowOf window(program);
  ASSERT_NE(window.window, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return StatusTextLength(window.status, 0) == Utf16Length(kNoMapStatus); }));
  PostMessageW(window.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);

  // In English, in English.
  TProgramUnderTest english("brevik", {missing}, TUiLanguage::English);
  box = english.WaitForWindowHolding(L"#32770", "\"" + missing + "\": no such folder, so no map can be found there");
  ASSERT_NE(box, nullptr);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  HWND englishWindow = english.WaitForWindow(kClass, RepairTexts(TUiLanguage::English).FormCaption);
  ASSERT_NE(englishWindow, nullptr);
  PostMessageW(englishWindow, WM_CLOSE, 0, 0);
  ASSERT_TRUE(english.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

// In English every text is the English table's and shows whole in its control: the row labels
// in their column left of the bars, the buttons, and every text the status bar may show.
TEST(BrevikWindow, InEnglishEveryTextIsTheTablesAndShowsWholeInItsControl) {
  const TRepairTexts& en = kEnglishRepairTexts;
  TempFolder folder;
  halfmap_testing::WriteMap(HalfMapSourceName(folder.Path(), "NS"), 12, 6);
  TBrevik brevik(folder.Path(), TUiLanguage::English);
  ASSERT_NE(brevik.window, nullptr);
  EXPECT_EQ(TextOf(brevik.window), en.FormCaption);
  const SIZE client = ClientSize(brevik.window);
  EXPECT_EQ(client.cx, 270);
  EXPECT_EQ(client.cy, 158);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(en.ReadyStatus); }));

  // How wide each text shows in its control is looked at in a window made in the test's own
  // process (BrevikWindowHere below), where the font that a control draws its text in is at hand.
  const auto fits = [&](HWND control, const std::string& text) {
    ASSERT_NE(control, nullptr) << text;
    EXPECT_TRUE(InsideItsWindow(control)) << text;
    EXPECT_EQ(MissingGlyphs(TWindowFontRole::Dialog, TUiLanguage::English, text), "") << text;
  };
  for (std::size_t row = 0; row < en.RowLabels.size(); ++row) {
    HWND label = brevik.Child("Static", en.RowLabels[row].Caption);
    fits(label, en.RowLabels[row].Caption);
    RECT place{};
    GetWindowRect(label, &place);
    MapWindowPoints(nullptr, brevik.window, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, en.RowLabels[row].Left) << en.RowLabels[row].Caption;
    EXPECT_LE(place.right, 76) << en.RowLabels[row].Caption;  // the bars' left edge
    EXPECT_EQ(IsWindowEnabled(label) != 0, row == 1) << en.RowLabels[row].Caption;
  }
  std::vector<std::string> tabOrder;
  for (HWND stop : TabStops(brevik.window)) tabOrder.push_back(TextOf(stop));
  EXPECT_EQ(tabOrder, (std::vector<std::string>{en.RunCaption, en.QuitCaption}));
  for (const char* caption : {en.RunCaption, en.QuitCaption}) fits(brevik.Child("Button", caption), caption);
  // The status bar's one part spans the bar, less its edges.
  const int statusRoom = ClientSize(brevik.status).cx - 2 * 4;
  for (const char* status : {en.NoMapStatus, en.ReadyStatus, en.DoneStatus, en.BreakText, kFileOpenError,
                             kReadFileError, kWriteFileError, kOutOfMemoryText, kRenameFileError})
    EXPECT_LE(TextWidth(brevik.status, TWindowFontRole::Dialog, TUiLanguage::English, status), statusRoom) << status;
  // The break button's caption shows whole too, in the button that carries it during a run.
  fits(brevik.Child("Button", en.QuitCaption), en.BreakCaption);
  EXPECT_LE(
      TextWidth(brevik.Child("Button", en.QuitCaption), TWindowFontRole::Dialog, TUiLanguage::English, en.BreakCaption),
      TextRoom(brevik.Child("Button", en.QuitCaption)));
  SaveWindowPictureIfAsked(brevik.window, "win32-brevik-ready-en");

  PostClick(brevik.Child("Button", en.RunCaption));
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(en.DoneStatus); }));
  EXPECT_TRUE(WaitUntil([&] { return brevik.Child("Button", en.QuitCaption) != nullptr; }));
  EXPECT_TRUE(FileExists(HalfMapTargetName(folder.Path(), "NS")));
  SaveWindowPictureIfAsked(brevik.window, "win32-brevik-done-en");
  PostMessageW(brevik.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);

  TempFolder empty;
  TBrevik none(empty.Path(), TUiLanguage::English);
  ASSERT_NE(none.window, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return none.StatusIs(en.NoMapStatus); }));
  PostMessageW(none.window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(none.program.WaitForExit(exitCode));
}

// Without --lang the window speaks the user's UI language, as this test reads it.
TEST(BrevikWindow, WithoutALanguageSpeaksTheUsersUiLanguage) {
  const TRepairTexts& texts = RepairTexts(SystemUiLanguage());
  TempFolder folder;
  TBrevik brevik(folder.Path(), std::nullopt);
  ASSERT_NE(brevik.window, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return brevik.StatusIs(texts.NoMapStatus); }));
  EXPECT_NE(brevik.Child("Static", texts.RowLabels[1].Caption), nullptr);
  EXPECT_NE(brevik.Child("Button", texts.QuitCaption), nullptr);
  PostMessageW(brevik.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
}

}  // namespace

namespace {

// brevik's window made in the test's own process on a folder, and shown: a drop block made here
// reaches it (see MakeDrop), and its icons are its own handles. The test program carries
// brevik's icon group, as brevik.exe does.
class BrevikWindowHere : public testing::Test {
 protected:
  void Start(const std::string& folder) {
    StartCommonControls(ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS);
    form_ = std::make_unique<TForm1>(folder, TRepairController::TFolderOrigin::Named);
    form_->Show(SW_SHOW);
    ProcessPendingMessages();  // the map check that the first show posts
    status_ = FindWindowExW(form_->Window(), nullptr, STATUSCLASSNAMEW, nullptr);
  }
  void TearDown() override {
    if (!form_) return;
    DestroyWindowHere(form_->Window());
    form_.reset();
  }
  void Drop(const std::vector<std::string>& paths) { DropOnto(form_->Window(), paths); }
  HWND Child(const char* className, const char* text) const { return ChildWithText(form_->Window(), className, text); }
  bool StatusIs(const char* text) const { return StatusTextLength(status_, 0) == Utf16Length(text); }
  std::string ShownFolder() const { return ToolTipTextOf(form_->Window(), Child("Button", kQuitCaption)); }

  std::unique_ptr<TForm1> form_;
  HWND status_ = nullptr;
};

// Before its run the window takes a dropped folder (or a map file's folder) as its own and looks
// for the maps there; after the run it keeps its folder. The window's tooltip names the folder.
TEST_F(BrevikWindowHere, TakesADroppedFolderBeforeItsRunAndNoneAfterIt) {
  TempFolder empty, maps, other;
  halfmap_testing::WriteMap(HalfMapSourceName(maps.Path(), "X"), 12, 6);
  halfmap_testing::WriteMap(HalfMapSourceName(other.Path(), "NS"), 12, 6);
  Start(empty.Path());
  ASSERT_TRUE(StatusIs(kNoMapStatus));
  HWND run = Child("Button", kRunCaption);
  ASSERT_FALSE(IsWindowEnabled(run));

  Drop({HalfMapSourceName(maps.Path(), "X")});
  EXPECT_TRUE(StatusIs(kReadyStatus));
  EXPECT_EQ(ShownFolder(), kFolderTipPrefix + maps.Path() + kPathDelim);
  EXPECT_TRUE(IsWindowEnabled(Child("Static", "Ｘ線")));
  EXPECT_FALSE(IsWindowEnabled(Child("Static", "固定物無し")));
  EXPECT_TRUE(IsWindowEnabled(run));

  PostClick(run);
  ProcessPendingMessages();  // the whole run
  ASSERT_TRUE(StatusIs(kDoneStatus));
  EXPECT_TRUE(FileExists(HalfMapTargetName(maps.Path(), "X")));
  Drop({other.Path()});
  EXPECT_EQ(ShownFolder(), kFolderTipPrefix + maps.Path() + kPathDelim);
  EXPECT_FALSE(IsWindowEnabled(Child("Static", "固定物無し")));
  EXPECT_TRUE(StatusIs(kDoneStatus));
}

// In each language, in the fonts this system gives the window whatever their width, every text
// shows whole in its control: as wide as it shows in the font the control draws it in, it takes
// no more than the control's room for it (a push button's inside its focus rectangle), and each
// control lies inside the window.
TEST_F(BrevikWindowHere, EachTextShowsWholeInItsControlInTheFontItIsDrawnIn) {
  TempFolder folder;
  for (const TUiLanguage language : {TUiLanguage::Japanese, TUiLanguage::English}) {
    SCOPED_TRACE(UiLanguageName(language));
    const TUiLanguageScope scope(language);
    Start(folder.Path());
    for (HWND child : Children(form_->Window())) {
      const std::string text = TextOf(child);
      const std::string kind = ClassOf(child);
      if (text.empty() || kind == "msctls_statusbar32") continue;
      EXPECT_LE(ShownTextWidth(child), TextRoom(child)) << kind << " " << text;
      EXPECT_TRUE(InsideItsWindow(child)) << kind << " " << text;
    }
    DestroyWindowHere(form_->Window());
    form_.reset();
  }
}

// The program's icon on the title bar (small) and for Alt+Tab (big), in the sizes of the
// window's dpi.
TEST_F(BrevikWindowHere, ShowsTheProgramsIconInTheSizesOfItsDpi) {
  TempFolder folder;
  Start(folder.Path());
  const UINT dpi = GetDpiForWindow(form_->Window());
  EXPECT_EQ(WindowIconSize(form_->Window(), ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, dpi));
  EXPECT_EQ(WindowIconSize(form_->Window(), ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, dpi));
}

}  // namespace
