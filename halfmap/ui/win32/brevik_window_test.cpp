// brevik.exe started on a folder of its own, its window found by its caption and looked at
// from outside: client size, tab order, the states after the map check and after a run.

#include <gtest/gtest.h>

#include "halfmap/force_break.h"
#include "halfmap/half_map_names.h"
#include "halfmap/repair_controller.h"
#include "halfmap/test_support/test_maps.h"
#include "platform/os/file_system.h"
#include "platform/os/wide_text.h"
#include "platform/test_support/temp_folder.h"
#include "platform/win32/test_support/window_probe.h"
#include "platform/win32/window_kit.h"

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
  // folder: the folder argument; none when empty.
  explicit TBrevik(const std::string& folder)
      : program("brevik", folder.empty() ? std::vector<std::string>{} : std::vector<std::string>{folder}) {
    window = program.WaitForWindow(kClass, kCaption);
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
  EXPECT_EQ(tabOrder, (std::vector<std::string>{SRunCaption, SQuitCaption}));
  std::vector<std::string> bars;
  for (HWND child : Children(brevik.window))
    if (ClassOf(child) == "msctls_progress32") bars.push_back(ClassOf(child));
  EXPECT_EQ(bars.size(), 3u);

  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(SNoMapStatus); }));
  for (const char* label : {"通常", "固定物無し", "Ｘ線"}) EXPECT_FALSE(IsWindowEnabled(brevik.Child("Static", label)));
  EXPECT_FALSE(IsWindowEnabled(brevik.Child("Button", SRunCaption)));

  // The keyboard is on the quit button, where Enter closes.
  HWND quit = brevik.Child("Button", SQuitCaption);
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
  HWND browser = brevik.program.WaitForWindowHolding(L"#32770", SMapFolderTitle);
  ASSERT_NE(browser, nullptr);
  PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(SNoMapStatus); }));
  EXPECT_FALSE(IsWindowEnabled(brevik.Child("Button", SRunCaption)));
  // The window has the keyboard again once the browser has gone.
  EXPECT_TRUE(WaitUntil([&] { return FocusOf(brevik.window) == brevik.Child("Button", SQuitCaption); }));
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
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(SReadyStatus); }));
  EXPECT_FALSE(IsWindowEnabled(brevik.Child("Static", "通常")));
  EXPECT_TRUE(IsWindowEnabled(brevik.Child("Static", "固定物無し")));
  EXPECT_FALSE(IsWindowEnabled(brevik.Child("Static", "Ｘ線")));
  SaveWindowPictureIfAsked(brevik.window, "win32-brevik-ready");
  HWND run = brevik.Child("Button", SRunCaption);
  ASSERT_TRUE(IsWindowEnabled(run));

  PostClick(run);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(SDoneStatus); }));
  EXPECT_FALSE(IsWindowEnabled(run));
  EXPECT_TRUE(WaitUntil([&] { return brevik.Child("Button", SQuitCaption) != nullptr; }));
  EXPECT_TRUE(FileExists(HalfMapTargetName(folder.Path(), "NS")));
  EXPECT_FALSE(FileExists(HalfMapTargetName(folder.Path(), "")));
  SaveWindowPictureIfAsked(brevik.window, "win32-brevik-done");

  PostMessageW(brevik.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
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
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(SReadyStatus); }));
  HWND run = brevik.Child("Button", SRunCaption);
  HWND quit = brevik.Child("Button", SQuitCaption);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(brevik.window) == run; })) << TextOf(FocusOf(brevik.window));
  EXPECT_EQ(ButtonType(run), BS_DEFPUSHBUTTON);  // drawn as the button that Enter presses

  PressKey(run, VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(quit) == SBreakCaption && FocusOf(brevik.window) == quit; }))
      << TextOf(FocusOf(brevik.window));
  EXPECT_FALSE(IsWindowEnabled(run));
  PressKey(quit, VK_SPACE);
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(SBreakText); }));
  EXPECT_TRUE(WaitUntil([&] { return TextOf(quit) == SQuitCaption; }));
  EXPECT_EQ(FocusOf(brevik.window), quit);
  EXPECT_FALSE(FileExists(HalfMapTargetName(folder.Path(), "X")));

  PressKey(quit, VK_RETURN);
  DWORD exitCode = 1;
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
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
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs(SReadyStatus); }));
  PostClick(brevik.Child("Button", SRunCaption));
  ASSERT_TRUE(WaitUntil([&] { return brevik.StatusIs("read file error"); }));
  EXPECT_TRUE(WaitUntil([&] {
    return ToolTipTextOf(brevik.window, brevik.status) ==
           "Cannot read \"" + source + "\". The file ends after 1100 bytes.";
  })) << ToolTipTextOf(brevik.window, brevik.status);
  const std::string folderTip = ToolTipTextOf(brevik.window, brevik.Child("Button", SQuitCaption));
  EXPECT_NE(folderTip.find(SFolderTipPrefix), std::string::npos) << folderTip;
  PostMessageW(brevik.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(brevik.program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

// A folder named on the command line that is not there is said so in a message box, then the
// window starts on it as described.
TEST(BrevikWindow, AFolderArgumentThatIsNotThereIsSaidSoBeforeTheWindowStarts) {
  TempFolder folder;
  const std::string missing = folder.File("uoam");
  TProgramUnderTest program("brevik", {missing});
  HWND box =
      program.WaitForWindowHolding(L"#32770", "\"" + missing + "\": no such folder, so no map can be found there");
  ASSERT_NE(box, nullptr);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  TBrevikWindowOf window(program);
  ASSERT_NE(window.window, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return StatusTextLength(window.status, 0) == Utf16Length(SNoMapStatus); }));
  PostMessageW(window.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(program.WaitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
