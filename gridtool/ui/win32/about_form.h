#pragma once
// The about box on Windows: the program's name with its revision, and the maker's notice, shown
// modally over its owner until Ok (or Escape, or the close box) closes it.

#include "platform/win32/native_window.h"

// The window class of the box, for tests that look for it.
inline constexpr const wchar_t* kAboutFormClassName = L"VarkelTolvaneAboutForm";

class TAboutForm : public TNativeWindow {
 public:
  explicit TAboutForm(HWND owner);

  // Shows the box modally over its owner; the window is gone afterwards.
  void ShowModal();

  HWND Label1 = nullptr;
  HWND Label2 = nullptr;
  HWND Button1 = nullptr;

 protected:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HWND owner_;
  bool done_ = false;
};
