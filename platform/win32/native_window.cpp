#include "platform/win32/native_window.h"

#include <commctrl.h>

#include "platform/os/exceptions.h"
#include "platform/os/wide_text.h"
#include "platform/win32/error_box.h"
#include "platform/win32/message_loop.h"

namespace {

constexpr int kStatusBarHeight = 19;

POINT CentreOf(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  return POINT{frame.left + (frame.right - frame.left) / 2, frame.top + (frame.bottom - frame.top) / 2};
}

}  // namespace

TNativeWindow::TNativeWindow()
    : guard_([this](const std::string& title, const std::string& text) {
        ShowErrorBox(window_ ? GetAncestor(window_, GA_ROOT) : nullptr, title, text);
      }) {}

TNativeWindow::~TNativeWindow() {
  if (window_ == nullptr) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void TNativeWindow::Create(const wchar_t* className, const std::string& caption, DWORD style, DWORD exStyle, HWND owner,
                           TWindowFontRole font, int id, HWND appearsBy) {
  RegisterWindowClass(className, Procedure);
  const bool child = (style & WS_CHILD) != 0;
  POINT place{child ? 0 : CW_USEDEFAULT, child ? 0 : CW_USEDEFAULT};
  if (!child && appearsBy == nullptr) appearsBy = owner;
  if (!child && appearsBy != nullptr) place = CentreOf(appearsBy);
  CreateWindowExW(exStyle, className, WideText(caption).c_str(), style, place.x, place.y, 0, 0, owner,
                  child ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)) : nullptr, GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) throw Exception("The window \"" + caption + "\" could not be made");
  layout_.Start(window_, font);
}

void TNativeWindow::PlaceFixed(int width, int height, HWND centreOn) {
  fixedClient_ = SIZE{width, height};
  layout_.SetClientWidth(width);
  PlaceFixedWindow(window_, width, height, centreOn);
  // Centred again at the size of the dpi it took there.
  if (FollowWindowDpi()) PlaceFixedWindow(window_, width, height, centreOn);
}

bool TNativeWindow::FollowWindowDpi() {
  const auto dpi = static_cast<int>(GetDpiForWindow(window_));
  if (dpi == 0 || dpi == layout_.Dpi()) return false;
  RECT frame{};
  GetWindowRect(window_, &frame);
  ChangeDpi(dpi, frame);
  return true;
}

HWND TNativeWindow::AddStatusBar(int id, DWORD style) {
  statusBar_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  layout_.AddFontOnly(statusBar_);
  SendMessageW(statusBar_, SB_SETMINHEIGHT, static_cast<WPARAM>(layout_.Scale(kStatusBarHeight)), 0);
  SendMessageW(statusBar_, WM_SIZE, 0, 0);
  return statusBar_;
}

void TNativeWindow::Destroy() {
  if (window_) DestroyWindow(window_);
}

LRESULT TNativeWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) { return Default(message, wParam, lParam); }

LRESULT TNativeWindow::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window_, message, wParam, lParam);
}

void TNativeWindow::DpiChanged(int) {}

LRESULT CALLBACK TNativeWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TNativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TNativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  // A handler that failed leaves its message to the system's default (a paint validated, a
  // close that closes): its error is shown, and the window goes on.
  if (!self->guard_.Run([&] { result = self->Dispatch(message, wParam, lParam); }))
    result = DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    self->statusBar_ = nullptr;
  }
  return result;
}

LRESULT TNativeWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      // As a dialog does: the keyboard goes back to the control that had it.
      if (KeepFocusOnActivation(window_, wParam)) return 0;
      break;
    case WM_SIZE:
      if (statusBar_) SendMessageW(statusBar_, WM_SIZE, 0, 0);  // it places itself at the bottom
      break;
    case WM_DPICHANGED:
      // A window that has followed its dpi already (FollowWindowDpi) stays where it was placed.
      if (HIWORD(wParam) != layout_.Dpi()) ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    default: break;
  }
  return Handle(message, wParam, lParam);
}

void TNativeWindow::ChangeDpi(int dpi, const RECT& suggested) {
  layout_.SetDpi(dpi);
  if (statusBar_) SendMessageW(statusBar_, SB_SETMINHEIGHT, static_cast<WPARAM>(layout_.Scale(kStatusBarHeight)), 0);
  if (fixedClient_.cx > 0)
    FollowDpiChange(window_, layout_, fixedClient_.cx, fixedClient_.cy, suggested);
  else
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (statusBar_) SendMessageW(statusBar_, WM_SIZE, 0, 0);
  DpiChanged(dpi);
  InvalidateRect(window_, nullptr, TRUE);
}
