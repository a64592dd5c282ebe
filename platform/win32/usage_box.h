#pragma once
// The usage text of a window program (its --help, or a wrong command line's message above it) in
// a box of its own. A message box breaks long lines where it likes and shows them in the
// proportional message font, where the columns of the table of options no longer line up; this
// box shows the text as it is laid out, in a fixed-pitch font, every line whole, with its
// information or error icon and an OK button that Enter and Escape press.

#include <string>

#include "platform/win32/native_window.h"

// The window class of the box, for tests that look for it.
inline constexpr const wchar_t* kUsageBoxClassName = L"VarkelUsageBox";

class TUsageBox : public TNativeWindow {
 public:
  // The box, hidden, centred on the work area of the monitor where the program starts: a text
  // whose lines end with LF, and the error icon where error is set.
  TUsageBox(const std::string& title, const std::string& text, bool error);
  ~TUsageBox() override;

  // Shows the box until it is closed; the window is gone afterwards.
  void ShowModal();

  HWND Text = nullptr;
  HWND Button1 = nullptr;

 protected:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HFONT textFont_ = nullptr;
  bool done_ = false;
};

// The box shown and closed.
void ShowUsageBox(const std::string& title, const std::string& text, bool error);
