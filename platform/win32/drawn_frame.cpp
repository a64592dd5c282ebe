#include "platform/win32/drawn_frame.h"

// After <windows.h>:
#include <dwmapi.h>

RECT DrawnFrameOf(HWND window) {
  RECT frame{};
  if (FAILED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)) || IsRectEmpty(&frame))
    GetWindowRect(window, &frame);
  return frame;
}

TWindowFrame WindowFrameOf(HWND window) {
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  const RECT inner{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  const RECT drawn = DrawnFrameOf(window);
  return TWindowFrame{
      {inner.left - drawn.left, inner.top - drawn.top, drawn.right - inner.right, drawn.bottom - inner.bottom},
      {drawn.left - outer.left, drawn.top - outer.top, outer.right - drawn.right, outer.bottom - drawn.bottom}};
}
