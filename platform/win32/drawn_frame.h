#pragma once
// A window's frame as the screen shows it. Windows 10 and later count invisible resize borders
// in a window's rectangle (GetWindowRect) beside the frame they draw; the desktop window manager
// gives the drawn one as the window's extended frame bounds (DWMWA_EXTENDED_FRAME_BOUNDS).

#include "platform/gui/window_frame.h"
#include "platform/os/windows_api.h"

// The rectangle of the frame drawn around the window, in screen pixels: its extended frame
// bounds, or its window rectangle where the desktop window manager gives none.
RECT DrawnFrameOf(HWND window);

// The window's frame as it stands now: the drawn part around its client area, and the invisible
// borders between that and its window rectangle.
TWindowFrame WindowFrameOf(HWND window);
