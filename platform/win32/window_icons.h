#pragma once
// The program's icon on its main window: the first icon group of the program's file (resource
// 1, the one Explorer shows) in the two sizes the window's dpi asks for, the small one on the
// title bar and the big one for Alt+Tab and the task bar. Made again when the dpi changes.

#include "platform/os/windows_api.h"

// The icon group that every window program carries, made from its menu picture at build time.
inline constexpr int kProgramIconId = 1;

class TWindowIcons {
 public:
  TWindowIcons() = default;
  TWindowIcons(const TWindowIcons&) = delete;
  TWindowIcons& operator=(const TWindowIcons&) = delete;
  ~TWindowIcons();

  // Gives the window the icons of this dpi; a program without the icon group keeps the
  // system's.
  void Apply(HWND window, int dpi);

 private:
  HICON small_ = nullptr;
  HICON big_ = nullptr;
};
