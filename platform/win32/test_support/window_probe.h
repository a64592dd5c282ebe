#pragma once
// Tests of the native windows from outside: a program started on its own (CreateProcessW), its
// window found by class and title, and its controls read and clicked through messages, as a
// user's tools would see them.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/windows_api.h"
// After <windows.h>: the status bar class and its messages.
#include <commctrl.h>

namespace testing_support {

// A program beside the test's own file, started with arguments; ended when the object goes if
// it is still running.
class TProgramUnderTest {
 public:
  TProgramUnderTest(const std::string& programName, const std::vector<std::string>& arguments);
  ~TProgramUnderTest();
  TProgramUnderTest(const TProgramUnderTest&) = delete;
  TProgramUnderTest& operator=(const TProgramUnderTest&) = delete;

  // The program's top-level window of that class and caption, or null after the timeout.
  HWND WaitForWindow(const wchar_t* className, const std::string& caption) const;
  // The program's visible top-level window of that class that holds a control with that text
  // (a system dialog, whose caption depends on the system's language), or null after the timeout.
  HWND WaitForWindowHolding(const wchar_t* className, const std::string& childText) const;
  // True with the exit code once the process has ended within the timeout.
  bool WaitForExit(DWORD& exitCode) const;

 private:
  PROCESS_INFORMATION process_{};
};

// Polls until the condition holds or the timeout passes; returns the last answer.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(20));

SIZE ClientSize(HWND window);
// The window's children in Z-order, which is the tab order of the controls that take it.
std::vector<HWND> Children(HWND window);
// The children that are tab stops, in tab order.
std::vector<HWND> TabStops(HWND window);
std::string ClassOf(HWND window);
std::string TextOf(HWND window);
// The first child of that class whose text is the given one, or null.
HWND ChildWithText(HWND window, const std::string& className, const std::string& text);
// The control with the keyboard focus in the thread of that window, or null.
HWND FocusOf(HWND window);
// A click on a button that does not wait for what the click starts (a modal dialog).
void PostClick(HWND button);
// A click that returns once the program has handled it.
void Click(HWND button);
// A key pressed and released on a control, as the keyboard sends it to the control that has the
// focus (ask FocusOf first); the program's message loop handles it as it handles a real key.
void PressKey(HWND control, WPARAM key);
// The button type of a button's style (BS_PUSHBUTTON, BS_DEFPUSHBUTTON, ...).
LONG_PTR ButtonType(HWND button);
// Length of a status bar part's text: the text itself lives in the other process.
int StatusTextLength(HWND statusBar, int part);

// The tooltip text that a window of another process shows over one of its controls: what the
// tooltip control owned by window holds for tool. Empty when there is none.
std::string ToolTipTextOf(HWND window, HWND tool);

// The text in UTF-16 characters, as the status bar counts it.
int Utf16Length(const std::string& utf8);

// When the environment names a folder in VARKEL_WINDOW_PICTURES, saves the window with its
// frame as it stands on the screen, as NAME.bmp there (24 bits); otherwise does nothing.
void SaveWindowPictureIfAsked(HWND window, const std::string& name);

}  // namespace testing_support
