#include "platform/win32/error_box.h"

#include "platform/os/wide_text.h"
#include "platform/win32/message_loop.h"

void ShowErrorBox(HWND owner, const std::string& title, const std::string& text) {
  if (owner) RememberFocus(owner);
  MessageBoxW(owner, WideText(text).c_str(), WideText(title).c_str(), MB_OK | MB_ICONERROR);
}

TShowErrorBox ErrorBoxOver(HWND owner) {
  return [owner](const std::string& title, const std::string& text) { ShowErrorBox(owner, title, text); };
}
