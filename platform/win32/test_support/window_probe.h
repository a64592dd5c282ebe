#pragma once
// Tests of the native windows from outside: a program started on its own (CreateProcessW), its
// window found by class and title, and its controls read and clicked through messages, as a
// user's tools would see them.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/window_fonts.h"
#include "platform/os/ui_language.h"
#include "platform/os/windows_api.h"
// After <windows.h>: the status bar class and its messages, the drop handle.
#include <commctrl.h>
#include <shellapi.h>

namespace testing_support {

// A program beside the test's own file, started with arguments; ended when the object goes if
// it is still running. Its windows speak the language given ("--lang" before the arguments):
// Japanese, their own texts, unless a test asks for English or, with none, the system's.
class TProgramUnderTest {
 public:
  TProgramUnderTest(const std::string& programName, const std::vector<std::string>& arguments,
                    std::optional<TUiLanguage> language = TUiLanguage::Japanese);
  ~TProgramUnderTest();
  TProgramUnderTest(const TProgramUnderTest&) = delete;
  TProgramUnderTest& operator=(const TProgramUnderTest&) = delete;

  // The program's top-level window of that class and caption, or null after the timeout.
  HWND WaitForWindow(const wchar_t* className, const std::string& caption) const;
  // The program's visible top-level window of that class that holds a control with that text
  // (a system dialog, whose caption depends on the system's language), or null after the timeout.
  HWND WaitForWindowHolding(const wchar_t* className, const std::string& childText) const;
  // True with the exit code once the process has ended within the timeout.
  bool WaitForExit(DWORD& exitCode, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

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
// Names dropped as Explorer hands them to a window: a drop block (DROPFILES and the UTF-16
// names) in global memory of this process, which WM_DROPFILES carries and the window releases.
// Wine copies no drop block into another process (Windows does), so a drop is sent to a window
// of the test's own process.
HDROP MakeDrop(const std::vector<std::string>& paths);
// The names dropped onto a window of this process, and the drop handled before it returns.
void DropOnto(HWND window, const std::vector<std::string>& paths);
// A main window of this process destroyed, and the quit message that its end posts taken from
// the queue: it is for a program's loop, not for the next test.
void DestroyWindowHere(HWND window);
// The width in pixels of the icon a window shows (WM_GETICON: ICON_SMALL, ICON_BIG), or 0 when
// it has none of its own.
int WindowIconSize(HWND window, WPARAM kind);
// Windows asks a top-level window whether the session may end, as at a logoff
// (WM_QUERYENDSESSION), and gets its answer.
LRESULT AskToEndTheSession(HWND window);
// What Windows tells the window afterwards (WM_ENDSESSION): the session ends now, or goes on.
void TellTheSessionEnds(HWND window, bool ending);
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

// A status bar part's text, read through memory of the bar's own process. Empty when it cannot
// be read.
std::string StatusTextOf(HWND statusBar, int part);

// What the screen shows of a window's client area now, row by row from the top left, each pixel
// as 0x00RRGGBB; `size` is the client area's.
std::vector<std::uint32_t> ScreenPixelsOf(HWND window, SIZE& size);

// The text in UTF-16 characters, as the status bar counts it.
int Utf16Length(const std::string& utf8);

// How wide a control's text shows, in its window's pixels: the widest of its lines (parted by
// LF or CR LF) in the font that the windows of that role and language take on this system
// (platform/win32/window_font.h) at the control's dpi, a single '&' taken as the mark of an
// accelerator as a button shows it.
int TextWidth(HWND control, TWindowFontRole role, TUiLanguage language, const std::string& text);

// The characters of the text that the font of the windows of that role and language on this
// system has no glyph for, which the windows would show as boxes (font linking aside); empty
// when it has them all.
std::string MissingGlyphs(TWindowFontRole role, TUiLanguage language, const std::string& text);
// The width that a control's text has within it: a push button's inside the focus rectangle
// that Windows and Wine draw three pixels inside its edge, with a pixel between; a tick box's
// right of its box, with a pixel each side for the focus rectangle around the text; a group box's
// less its caption's indent; a drop-down list's edit field; a label's whole width.
int TextRoom(HWND control);
// How wide a control of this process shows its own text: the widest of its lines in the font
// that the control draws it in (WM_GETFONT), a single '&' taken as the mark of an accelerator
// where the control reads it so (buttons, labels without SS_NOPREFIX).
int ShownTextWidth(HWND control);
// True when the control lies wholly inside its window's client area.
bool InsideItsWindow(HWND control);

// When the environment names a folder in VARKEL_WINDOW_PICTURES, saves the window with its
// frame as it stands on the screen, as NAME.bmp there (24 bits); otherwise does nothing.
void SaveWindowPictureIfAsked(HWND window, const std::string& name);

}  // namespace testing_support
