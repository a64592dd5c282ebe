#pragma once
// The layout of the programs' native windows: controls placed in 96-dpi pixels and moved again
// when the window changes monitors, in the window's font (platform/win32/window_font.h), labels
// as wide as their text; window classes of the program; fixed-size windows with a given client
// size, centred; bevels and panels drawn.

#include <string>
#include <vector>

#include "platform/gui/window_fonts.h"
#include "platform/os/windows_api.h"

// Client pixels at 96 dpi: left, top, width, height.
struct TBounds {
  int left;
  int top;
  int width;
  int height;
};

// The controls of one window with their places at 96 dpi, the window's font, and the dpi it is
// shown at; SetDpi places every control again and hands it the font of that dpi.
//
// Every text of a push button, tick box, group box or label shows whole in its control whatever
// the width of the font that the system draws it in: a text wider than its room is set in a
// narrower cut of the same font. A push button's room lies inside the focus rectangle that
// Windows (and Wine) draws three pixels within the button's edge, with a pixel between; a tick
// box's right of its box, with the focus rectangle around the text; a group box's between the
// corners of its frame; a label's within its bounds, or, for a label that sizes itself to its
// text, up to the control beside it or the window's right edge less the margin kept there.
class TWindowLayout {
 public:
  TWindowLayout() = default;
  TWindowLayout(const TWindowLayout&) = delete;
  TWindowLayout& operator=(const TWindowLayout&) = delete;
  ~TWindowLayout();

  // Reads the window's dpi and makes its font: the font of the role's windows in the language
  // of the windows (UiLanguage) at that dpi.
  void Start(HWND window, TWindowFontRole font);
  // The width of a window of fixed size at 96 dpi, which the labels that size themselves stay
  // within.
  void SetClientWidth(int width) { clientWidth_ = width; }
  // A child control, created now in its place: creation order is the tab order. A push button
  // made with BS_DEFPUSHBUTTON is the window's default button, which Enter presses when the
  // focus is on no push button.
  HWND Add(const wchar_t* windowClass, const std::string& text, DWORD style, TBounds bounds, int id, DWORD exStyle = 0);
  // A label of one line that sizes itself to its text, as the described labels do: at its left
  // and top, as wide as the text in its font and at least as high as bounds says; measured again
  // at each dpi. It reaches at most to reach (a client x at 96 dpi: the next control's left less a
  // gap), or without one to the window's right edge less its margin.
  HWND AddLabel(const std::string& text, TBounds bounds, int id, int reach = 0);
  // A label of one or more lines within its bounds.
  HWND AddFittedLabel(const std::string& text, TBounds bounds, int id);
  // Keeps a control made elsewhere (a status bar places itself) in the font's care only.
  void AddFontOnly(HWND control);
  // A new text for a control of the layout, fitted to its room as the first one was.
  void SetText(HWND control, const std::string& text);
  // A new dpi (WM_DPICHANGED): new font, every control in its scaled place.
  void SetDpi(int dpi);

  int Dpi() const { return dpi_; }
  HFONT Font() const { return font_; }
  int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  RECT ScaleRect(TBounds bounds) const;

 private:
  // What a control's text needs of its room.
  enum class TTextKind : unsigned char { None, PushButton, TickBox, GroupBox, Label, SizedLabel };
  struct TControl {
    HWND window;
    TBounds bounds;
    bool placed;
    TTextKind kind = TTextKind::None;
    bool prefixed = false;    // a single '&' marks an accelerator and is not shown
    int reach = 0;            // a label's right limit at 96 dpi, or 0 for the window's
    HFONT ownFont = nullptr;  // the narrower cut the control shows its text in, or null
  };
  void MakeFont();
  void Fit(TControl& control);
  // The width in pixels at the current dpi that the control's text may take; 0 for no limit.
  int TextRoom(const TControl& control) const;
  HFONT FontOf(const TControl& control) const { return control.ownFont ? control.ownFont : font_; }
  // The control's place in client pixels at the current dpi.
  RECT PlaceOf(const TControl& control) const;
  void Place(const TControl& control) const;
  TControl* Find(HWND control);

  HWND window_ = nullptr;
  TWindowFontRole fontRole_ = TWindowFontRole::Main;
  int dpi_ = 96;
  int clientWidth_ = 0;
  HFONT font_ = nullptr;
  std::vector<TControl> controls_;
};

// Registers a window class of this program once (a button-face background, the arrow cursor).
void RegisterWindowClass(const wchar_t* className, WNDPROC procedure);

// Window styles of a fixed-size window with a dialog frame and a system menu. Its children are
// not clipped, as in a dialog: a group box paints only its frame and caption, and what lies
// beneath is the window's own background.
inline constexpr DWORD kFixedFrameStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
inline constexpr DWORD kFixedFrameExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// Sizes the window so that its client area is width x height pixels at its dpi, and centres it
// on centreOn's frame, or on the work area of its monitor when centreOn is null.
void PlaceFixedWindow(HWND window, int width, int height, HWND centreOn);
// The window follows the rectangle that WM_DPICHANGED suggests, keeping its client size.
void FollowDpiChange(HWND window, const TWindowLayout& layout, int width, int height, const RECT& suggested);

// Draws a sunken frame (a bevel, a panel's lowered edge) in 96-dpi bounds.
void DrawSunkenFrame(HDC dc, const TWindowLayout& layout, TBounds bounds, UINT edge);

// Visual styles for the common controls (the manifest asks for version 6).
void StartCommonControls(DWORD classes);
