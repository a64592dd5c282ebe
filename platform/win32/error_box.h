#pragma once
// The error box of the native windows, as platform/qt/error_box.h is the Qt windows': a message
// box with the error icon over the window (null: over none), with a title and a text.

#include <string>

#include "platform/gui/handler_guard.h"
#include "platform/os/windows_api.h"

// The owner notes the control with the focus first, which gets it back when the box closes.
void ShowErrorBox(HWND owner, const std::string& title, const std::string& text);

// The box for a handler guard (platform/gui/handler_guard.h) of a window that has no window of
// its own to stand over (a program's start).
TShowErrorBox ErrorBoxOver(HWND owner);
