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
class TWindowLayout {
 public:
  TWindowLayout() = default;
  TWindowLayout(const TWindowLayout&) = delete;
  TWindowLayout& operator=(const TWindowLayout&) = delete;
  ~TWindowLayout();

  // Reads the window's dpi and makes its font: the font of the role's windows in the language
  // of the windows (UiLanguage) at that dpi.
  void Start(HWND window, TWindowFontRole font);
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
  TWindowFontRole fontRole_ = TWindowFontRole::Main;
  int dpi_ = 96;
  HFONT font_ = nullptr;
  std::vector<TControl> controls_;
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

// Draws a sunken frame (a bevel, a panel's lowered edge) in 96-dpi bounds.
void DrawSunkenFrame(HDC dc, const TWindowLayout& layout, TBounds bounds, UINT edge);

// Visual styles for the common controls (the manifest asks for version 6).
void StartCommonControls(DWORD classes);
