#pragma once
// The base of the programs' native windows, as the Qt windows have theirs in QWidget: a window
// of a class of its own whose messages reach Handle of the object, every one of them inside the
// window's handler guard (platform/gui/handler_guard.h), so that an error that escapes a handler
// is shown over the window and never leaves a window procedure; the layout of its controls at
// its dpi, followed when the dpi changes (controls, fonts, the frame, the status bar); the
// keyboard focus kept when it is activated again; and a status bar kept at its bottom.

#include <string>

#include "platform/gui/handler_guard.h"
#include "platform/gui/window_fonts.h"
#include "platform/os/windows_api.h"
#include "platform/win32/window_layout.h"

class TNativeWindow {
 public:
  TNativeWindow(const TNativeWindow&) = delete;
  TNativeWindow& operator=(const TNativeWindow&) = delete;

  // Null once the window is destroyed.
  HWND Window() const { return window_; }

 protected:
  TNativeWindow();
  // Destroys a window still there, without handing it to the object that is going.
  virtual ~TNativeWindow();

  // Makes the window of this class (registered for the program once): a top-level window over
  // `owner`, or a child of it with WS_CHILD and the control number `id`; its controls' layout
  // starts in the role's font at the window's dpi. A top-level window is made on the monitor it
  // will appear on, that of `appearsBy` (a window it opens over or beside; default: its owner),
  // so that it has that monitor's dpi from the start and is laid out at it before it is first
  // shown; without either, where Windows puts a new window. Raises when the system makes no
  // window.
  void Create(const wchar_t* className, const std::string& caption, DWORD style, DWORD exStyle, HWND owner,
              TWindowFontRole font, int id = 0, HWND appearsBy = nullptr);
  // A window of a fixed client size at 96 dpi: sized, centred on centreOn's frame (null: its
  // monitor's work area), and kept at that client size when its dpi changes.
  void PlaceFixed(int width, int height, HWND centreOn);
  // Before the window is first shown, once it stands where it will appear: where Windows has
  // given it another dpi than its layout's on the way there, the layout follows, as when the
  // dpi changes. True when it did.
  bool FollowWindowDpi();
  // The status bar at the bottom of the window, in its font and 19 pixels high at 96 dpi,
  // placed again whenever the window's size or dpi changes.
  HWND AddStatusBar(int id, DWORD style = 0);
  // Destroys the window while the whole object is still there to hear of it.
  void Destroy();

  // The window's messages; what it does not handle goes to DefWindowProcW (Default).
  virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
  // After a change of dpi has given the controls their places and fonts, the status bar its
  // height and the frame its new place: what else depends on the dpi.
  virtual void DpiChanged(int dpi);

  TWindowLayout& Layout() { return layout_; }
  const TWindowLayout& Layout() const { return layout_; }
  // The guard that every message runs in; handlers that know the file their logic was at pass
  // it on an error's way (THandlerGuard::Run).
  const THandlerGuard& Guard() const { return guard_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void ChangeDpi(int dpi, const RECT& suggested);

  HWND window_ = nullptr;
  TWindowLayout layout_;
  HWND statusBar_ = nullptr;
  SIZE fixedClient_{0, 0};
  THandlerGuard guard_;
};
