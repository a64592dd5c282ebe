#include "platform/win32/window_text.h"

#include <commctrl.h>

#include "platform/os/wide_text.h"

void SetWindowTextUtf8(HWND window, const std::string& text) { SetWindowTextW(window, WideText(text).c_str()); }

std::string WindowTextUtf8(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return Utf8Text(text);
}

void TWindowTip::Attach(HWND window) {
  tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                         window, nullptr, GetModuleHandleW(nullptr), nullptr);
  tools_.push_back(window);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) tools_.push_back(child);
  for (HWND tool : tools_) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = window;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text_.data();
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
  // Paths are long: the tip breaks them over lines rather than running off the screen.
  SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
}

void TWindowTip::SetText(const std::string& text) {
  text_ = WideText(text);
  for (HWND tool : tools_) Update(tool);
}

void TWindowTip::SetToolText(HWND tool, const std::string& text) {
  if (text.empty())
    ownTexts_.erase(tool);
  else
    ownTexts_[tool] = WideText(text);
  Update(tool);
}

void TWindowTip::Update(HWND tool) {
  if (tip_ == nullptr) return;
  const auto own = ownTexts_.find(tool);
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.hwnd = GetAncestor(tool, GA_ROOT);
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = own != ownTexts_.end() ? own->second.data() : text_.data();
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}
