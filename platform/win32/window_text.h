#pragma once
// The texts of the native windows' controls, UTF-8 both ways, and the tooltip that shows one
// text over a whole window.

#include <map>
#include <string>
#include <vector>

#include "platform/os/windows_api.h"

void SetWindowTextUtf8(HWND window, const std::string& text);
std::string WindowTextUtf8(HWND window);

// One tooltip text for a whole window: every control of it shows the same tip, as a Qt window's
// own tooltip does for the controls without one.
class TWindowTip {
 public:
  TWindowTip() = default;
  TWindowTip(const TWindowTip&) = delete;
  TWindowTip& operator=(const TWindowTip&) = delete;

  // Call once the window's controls are made.
  void Attach(HWND window);
  void SetText(const std::string& text);
  // A tip of one control's own in place of the window's; empty gives it the window's again.
  void SetToolText(HWND tool, const std::string& text);

 private:
  void Update(HWND tool);

  HWND tip_ = nullptr;
  std::vector<HWND> tools_;
  std::wstring text_;
  std::map<HWND, std::wstring> ownTexts_;
};
