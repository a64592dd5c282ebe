#pragma once
// What the programs' native windows share: the dialog font, controls placed in 96-dpi pixels
// and moved again when the window changes monitors, labels as wide as their text, fixed-size
// windows with a given client size, centred, a message loop that gives the keyboard its dialog
// navigation (Tab, the accelerators of the captions, Enter and Escape) and keeps the focus on a
// control, pending messages handled during a run, modal windows, and the error report.

#include <map>
#include <string>
#include <vector>

#include "platform/os/windows_api.h"

// Client pixels at 96 dpi: left, top, width, height.
struct TBounds {
  int left;
  int top;
  int width;
  int height;
};

// The controls of one window with their places at 96 dpi, the window's font, and the dpi it is
// shown at; Apply places every control again and hands it the font of that dpi.
class TWindowLayout {
 public:
  TWindowLayout() = default;
  TWindowLayout(const TWindowLayout&) = delete;
  TWindowLayout& operator=(const TWindowLayout&) = delete;
  ~TWindowLayout();

  // Reads the window's dpi and makes its font: the family (UTF-8), 12 pixels at 96 dpi, Shift-JIS.
  void Start(HWND window, const std::string& fontFamily);
  // A child control, created now in its place: creation order is the tab order. A push button
  // made with BS_DEFPUSHBUTTON is the window's default button, which Enter presses when the
  // focus is on no push button.
  HWND Add(const wchar_t* windowClass, const std::string& text, DWORD style, TBounds bounds, int id, DWORD exStyle = 0);
  // A label of one line that sizes itself to its text, as the described labels do: at its left
  // and top, as wide as the text in the window's font and at least as high as bounds says;
  // measured again at each dpi.
  HWND AddLabel(const std::string& text, TBounds bounds, int id);
  // A label whose lines may be wider than its bounds in the window's font: they are set in a
  // narrower cut of the same font, so that they show whole.
  HWND AddFittedLabel(const std::string& text, TBounds bounds, int id);
  // Keeps a control made elsewhere (a status bar places itself) in the font's care only.
  void AddFontOnly(HWND control);
  // A new dpi (WM_DPICHANGED): new font, every control in its scaled place.
  void SetDpi(int dpi);

  int Dpi() const { return dpi_; }
  HFONT Font() const { return font_; }
  int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  RECT ScaleRect(TBounds bounds) const;

 private:
  struct TControl {
    HWND window;
    TBounds bounds;
    bool placed;
    bool fitted = false;
    bool sizedToText = false;
    HFONT ownFont = nullptr;  // the narrower font of a fitted label, or null
  };
  void MakeFont();
  void Fit(TControl& control);
  // The control's place in client pixels at the current dpi.
  RECT PlaceOf(const TControl& control) const;

  HWND window_ = nullptr;
  std::wstring fontFamily_;
  int dpi_ = 96;
  HFONT font_ = nullptr;
  std::vector<TControl> controls_;
};

// A narrower cut of the font in which the widest line of the text (lines end at LF or CR LF)
// takes at most room pixels; null when the text fits in the font as it is. The caller owns it.
HFONT NarrowerFont(HFONT font, const std::wstring& text, int room);

// Width and height in pixels of the widest line of the text in the font.
SIZE TextExtent(HFONT font, const std::wstring& text);

// One tooltip text for a whole window: every control of it shows the same tip, as a Qt window's
// own tooltip does for the controls without one.
class TWindowTip {
 public:
  TWindowTip() = default;
  TWindowTip(const TWindowTip&) = delete;
  TWindowTip& operator=(const TWindowTip&) = delete;

  // Call once the window's controls are made.
  void Attach(HWND window);
  void SetText(const std::string& text);
  // A tip of one control's own in place of the window's; empty gives it the window's again.
  void SetToolText(HWND tool, const std::string& text);

 private:
  void Update(HWND tool);

  HWND tip_ = nullptr;
  std::vector<HWND> tools_;
  std::wstring text_;
  std::map<HWND, std::wstring> ownTexts_;
};

// Registers a window class of this program once (a button-face background, the arrow cursor).
void RegisterWindowClass(const wchar_t* className, WNDPROC procedure);

// Window styles of a fixed-size window with a dialog frame and a system menu. Its children are
// not clipped, as in a dialog: a group box paints only its frame and caption, and what lies
// beneath is the window's own background.
inline constexpr DWORD FixedFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
inline constexpr DWORD FixedFrameExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// Sizes the window so that its client area is width x height pixels at its dpi, and centres it
// on centreOn's frame, or on the work area of its monitor when centreOn is null.
void PlaceFixedWindow(HWND window, int width, int height, HWND centreOn);
// The window follows the rectangle that WM_DPICHANGED suggests, keeping its client size.
void FollowDpiChange(HWND window, const TWindowLayout& layout, int width, int height, const RECT& suggested);

// Gives the keyboard focus to the first control of the window's tab order, as a dialog does
// when it opens.
void FocusFirstControl(HWND window);

// The keyboard focus stays on a control, as in a dialog box. Call from the window's procedure
// on WM_ACTIVATE: when the window is activated again (a dialog, a message box or another
// program closed or left), the control that had the focus gets it back, or the first control
// of the tab order when that one can take it no more. True when the message is handled.
bool KeepFocusOnActivation(HWND window, WPARAM wParam);
// Notes which control of the window (or of the window that holds it) has the focus now, for
// the above; the message loops note it after every message, and a modal window, message box
// or folder browser before it disables its owner, which takes the focus away.
void RememberFocus(HWND window);
// Enables or disables a control. A control that has the focus hands it on to the next control
// of the tab order before it is disabled, as a dialog box does: a disabled control would leave
// the window without a focus, where no key reaches any control.
void EnableControl(HWND control, bool enabled);

// The message loop of the program's main window: runs until WM_QUIT, and returns its code.
int RunMessageLoop();
// Handles every message waiting in the queue, then returns. A WM_QUIT met on the way is put
// back for the loop above.
void ProcessPendingMessages();
// Runs a modal window: its owner is disabled while it is shown, and the loop runs until
// *done is set (the window sets it when it closes). The window is destroyed on the way out.
void RunModal(HWND window, HWND owner, const bool& done);

// An error message box over the owner, titled with the program's name.
void ShowErrorBox(HWND owner, const std::string& message);

// Text of a control, UTF-8 both ways.
void SetWindowTextUtf8(HWND window, const std::string& text);
std::string WindowTextUtf8(HWND window);

// Draws a sunken frame (a bevel, a panel's lowered edge) in 96-dpi bounds.
void DrawSunkenFrame(HDC dc, const TWindowLayout& layout, TBounds bounds, UINT edge);

// Visual styles for the common controls (the manifest asks for version 6).
void StartCommonControls(DWORD classes);
