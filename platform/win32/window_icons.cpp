#include "platform/win32/window_icons.h"

namespace {

// The icon of the program's file at that size: the group's image of that size, else its nearest
// one scaled (the group holds 16 to 64 pixels and 256); null without the group.
HICON ProgramIcon(int size) {
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

TWindowIcons::~TWindowIcons() {
  if (small_ != nullptr) DestroyIcon(small_);
  if (big_ != nullptr) DestroyIcon(big_);
}

void TWindowIcons::Apply(HWND window, int dpi) {
  HICON small = ProgramIcon(GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi)));
  HICON big = ProgramIcon(GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi)));
  if (small == nullptr || big == nullptr) {
    if (small != nullptr) DestroyIcon(small);
    if (big != nullptr) DestroyIcon(big);
    return;
  }
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  // The window shows the new ones now; the old ones can go.
  if (small_ != nullptr) DestroyIcon(small_);
  if (big_ != nullptr) DestroyIcon(big_);
  small_ = small;
  big_ = big;
}
