// The usage box of the window programs, made in the test's own process: every line of a usage
// text whole on its own line, in a fixed-pitch font, so that the table of options keeps its
// columns; the box on its monitor's work area; OK closes it.

#include "platform/win32/usage_box.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gui/folder_arguments.h"
#include "platform/os/wide_text.h"
#include "platform/win32/window_layout.h"
// After <windows.h>:
#include <commctrl.h>

namespace {

constexpr TFolderArgumentWords kWords{"the folder of the maps, where the maps are read and written", ""};

int LineCount(const std::string& text) {
  std::string lines = text;
  while (!lines.empty() && lines.back() == '\n') lines.pop_back();
  return static_cast<int>(std::count(lines.begin(), lines.end(), '\n')) + 1;
}

TEST(UsageBox, ShowsEachLineOfTheUsageWholeInAFixedPitchFontWithinTheWorkArea) {
  StartCommonControls(ICC_STANDARD_CLASSES);
  const std::string usage = FolderArgumentsUsage(
      "tolvane",
      "Lightens a grid into UOAM map bitmaps and writes them as another map type, in a line longer\n"
      "than any line of a message box.",
      kWords);
  for (const bool error : {false, true}) {
    SCOPED_TRACE(error);
    TUsageBox box("tolvane", usage, error);
    ASSERT_NE(box.Text, nullptr);
    const std::wstring shown = [&] {
      std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box.Text)) + 1, L'\0');
      text.resize(static_cast<std::size_t>(GetWindowTextW(box.Text, text.data(), static_cast<int>(text.size()))));
      return text;
    }();
    std::wstring expected;
    for (const wchar_t c : WideText(usage.substr(0, usage.size() - 1)))
      expected += c == L'\n' ? L"\r\n" : std::wstring(1, c);
    EXPECT_EQ(shown, expected);

    // Broken wherever a line does not fit in the label's width, the text would take more lines
    // than it has.
    RECT client{};
    GetClientRect(box.Text, &client);
    HDC dc = GetDC(box.Text);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box.Text, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT wrapped{0, 0, client.right, 0};
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(box.Text, dc);
    EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // the flag set means a variable pitch
    EXPECT_EQ(wrapped.bottom, LineCount(usage) * metrics.tmHeight);
    EXPECT_GE(client.bottom, wrapped.bottom);

    RECT frame{}, inText{}, inButton{};
    GetWindowRect(box.Window(), &frame);
    GetWindowRect(box.Text, &inText);
    GetWindowRect(box.Button1, &inButton);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box.Window(), MONITOR_DEFAULTTONEAREST), &monitor);
    RECT both{};
    EXPECT_TRUE(IntersectRect(&both, &frame, &monitor.rcWork) && EqualRect(&both, &frame));
    EXPECT_FALSE(IntersectRect(&both, &inText, &inButton));  // the button below the text

    // Enter or OK closes it.
    PostMessageW(box.Window(), WM_COMMAND, IDOK, 0);
    box.ShowModal();
    EXPECT_EQ(box.Window(), nullptr);
  }
}

}  // namespace
