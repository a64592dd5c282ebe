#include "platform/win32/usage_box.h"

#include <algorithm>

#include "platform/os/wide_text.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/window_font.h"

namespace {

// At 96 dpi: the margins around the icon, the text and the button, and the button's size.
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
// The system's icons: IDI_HAND (error) and IDI_ASTERISK (information).
constexpr WORD kErrorIcon = 32513;
constexpr WORD kInformationIcon = 32516;

// A fixed-pitch font as high as the system's message font at the dpi: Consolas on Windows, and
// whatever fixed-pitch face the font mapper has where that is missing.
HFONT MakeTextFont(int dpi) {
  LOGFONTW font = WindowLogFont(TWindowFontChoice{}, dpi);
  font.lfWidth = 0;
  font.lfWeight = FW_NORMAL;
  font.lfItalic = FALSE;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
  std::wstring(L"Consolas").copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

// The text with CR LF line ends, which a label breaks its lines at.
std::wstring WindowsLines(const std::string& text) {
  std::wstring lines;
  for (const wchar_t c : WideText(text)) {
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  while (lines.size() >= 2 && lines.compare(lines.size() - 2, 2, L"\r\n") == 0) lines.resize(lines.size() - 2);
  return lines;
}

// The size in pixels of the text's lines in the font, each of them whole.
SIZE LinesExtent(HFONT font, const std::wstring& lines) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT extent{0, 0, 0, 0};
  DrawTextW(dc, lines.c_str(), static_cast<int>(lines.size()), &extent, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return SIZE{extent.right - extent.left, extent.bottom - extent.top};
}

}  // namespace

TUsageBox::TUsageBox(const std::string& title, const std::string& text, bool error) {
  Create(kUsageBoxClassName, title, kFixedFrameStyle, kFixedFrameExStyle, nullptr, TWindowFontRole::Dialog);
  const int dpi = Layout().Dpi();
  textFont_ = MakeTextFont(dpi);
  const std::wstring lines = WindowsLines(text);
  const SIZE extent = LinesExtent(textFont_, lines);
  const int margin = Layout().Scale(kMargin);
  const int iconSize = GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi));
  const int buttonWidth = Layout().Scale(kButtonWidth), buttonHeight = Layout().Scale(kButtonHeight);
  const int textLeft = margin + iconSize + margin;
  const int width = textLeft + extent.cx + margin;
  const int textBottom = margin + std::max(static_cast<int>(extent.cy), iconSize);
  const int height = textBottom + margin + buttonHeight + margin;

  HWND icon = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, margin, margin, iconSize,
                              iconSize, Window(), nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(icon, STM_SETICON,
               reinterpret_cast<WPARAM>(LoadIconW(nullptr, MAKEINTRESOURCEW(error ? kErrorIcon : kInformationIcon))),
               0);
  Text = CreateWindowExW(0, L"STATIC", lines.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, textLeft,
                         margin, extent.cx, extent.cy, Window(), nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(Text, WM_SETFONT, reinterpret_cast<WPARAM>(textFont_), FALSE);
  Button1 = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                            width - margin - buttonWidth, textBottom + margin, buttonWidth, buttonHeight, Window(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), GetModuleHandleW(nullptr), nullptr);
  Layout().AddFontOnly(Button1);
  SetDefaultButton(Window(), Button1);
  // The client size in pixels at the box's dpi, as a fixed size at 96 dpi (rounded up, so that
  // it scales back to no less).
  const auto at96 = [dpi](int pixels) { return (pixels * 96 + dpi - 1) / dpi; };
  PlaceFixed(at96(width), at96(height), nullptr);
}

TUsageBox::~TUsageBox() {
  Destroy();
  if (textFont_) DeleteObject(textFont_);
}

void TUsageBox::ShowModal() { RunModal(Window(), nullptr, done_); }

LRESULT TUsageBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) done_ = true;
      return 0;
    case WM_CLOSE: done_ = true; return 0;
    default: return Default(message, wParam, lParam);
  }
}

void ShowUsageBox(const std::string& title, const std::string& text, bool error) {
  TUsageBox box(title, text, error);
  box.ShowModal();
}
