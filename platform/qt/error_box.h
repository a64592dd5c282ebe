#pragma once
// The error box of the Qt windows, as platform/win32/error_box.h is the native windows': a
// critical message box over the window (null: over none) with a title and a text.

#include <string>

#include "platform/gui/handler_guard.h"

class QWidget;

void ShowErrorBox(QWidget* parent, const std::string& title, const std::string& text);

// The box for a window's handler guard (platform/gui/handler_guard.h).
TShowErrorBox ErrorBoxOver(QWidget* parent);
