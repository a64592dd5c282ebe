#include "platform/win32/window_layout.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "platform/os/ui_language.h"
#include "platform/os/wide_text.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/window_font.h"
#include "platform/win32/window_text.h"

namespace {

// The margin that the windows keep between their controls and their right edge, at 96 dpi.
constexpr int kEdgeMargin = 5;
// A push button's text keeps this far from its edge: the focus rectangle lies three pixels
// inside the edge, and a pixel is left between it and the text.
constexpr int kPushButtonTextInset = 5;
// A tick box's text begins this far right of its box, and the focus rectangle around the text
// takes a pixel each side of it.
constexpr int kTickBoxTextGap = 4;
constexpr int kTextFocusRectangle = 1;
// A group box's caption stands this far inside each corner of its frame.
constexpr int kGroupBoxCaptionInset = 8;

// The text as a control shows it: where '&' marks an accelerator, a single one is not shown and
// a doubled one is one '&'.
std::wstring ShownText(const std::wstring& text, bool prefixed) {
  if (!prefixed) return text;
  std::wstring shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

std::wstring TextOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(std::max(0, GetWindowTextW(control, text.data(), length + 1))));
  return text;
}

}  // namespace

TWindowLayout::~TWindowLayout() {
  for (const TControl& control : controls_)
    if (control.ownFont) DeleteObject(control.ownFont);
  if (font_) DeleteObject(font_);
}

void TWindowLayout::Start(HWND window, TWindowFontRole font) {
  window_ = window;
  fontRole_ = font;
  const UINT dpi = GetDpiForWindow(window);
  dpi_ = dpi ? static_cast<int>(dpi) : 96;
  MakeFont();
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void TWindowLayout::MakeFont() {
  const LOGFONTW font = WindowLogFont(fontRole_, UiLanguage(), dpi_);
  HFONT made = CreateFontIndirectW(&font);
  if (font_) DeleteObject(font_);
  font_ = made;
}

RECT TWindowLayout::ScaleRect(TBounds bounds) const {
  const int left = Scale(bounds.left);
  const int top = Scale(bounds.top);
  return RECT{left, top, left + Scale(bounds.width), top + Scale(bounds.height)};
}

HWND TWindowLayout::Add(const wchar_t* windowClass, const std::string& text, DWORD style, TBounds bounds, int id,
                        DWORD exStyle) {
  const RECT place = ScaleRect(bounds);
  HWND control = CreateWindowExW(exStyle, windowClass, WideText(text).c_str(), style | WS_CHILD | WS_VISIBLE,
                                 place.left, place.top, place.right - place.left, place.bottom - place.top, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  TControl entry{control, bounds, true};
  if (wcscmp(windowClass, L"BUTTON") == 0) {
    entry.prefixed = true;
    switch (style & BS_TYPEMASK) {
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON: entry.kind = TTextKind::PushButton; break;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX: entry.kind = TTextKind::TickBox; break;
      case BS_GROUPBOX: entry.kind = TTextKind::GroupBox; break;
      default: break;
    }
  } else if (wcscmp(windowClass, L"STATIC") == 0 && bounds.width > 0) {
    entry.kind = TTextKind::Label;
    entry.prefixed = (style & SS_NOPREFIX) == 0;
  }
  controls_.push_back(entry);
  Fit(controls_.back());
  if (wcscmp(windowClass, L"BUTTON") == 0 && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
    SetDefaultButton(window_, control);
  return control;
}

HWND TWindowLayout::AddLabel(const std::string& text, TBounds bounds, int id, int reach) {
  HWND label = Add(L"STATIC", text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, bounds, id);
  TControl& control = controls_.back();
  control.kind = TTextKind::SizedLabel;
  control.reach = reach;
  Fit(control);
  Place(control);
  return label;
}

HWND TWindowLayout::AddFittedLabel(const std::string& text, TBounds bounds, int id) {
  return Add(L"STATIC", text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, bounds, id);
}

int TWindowLayout::TextRoom(const TControl& control) const {
  const int width = Scale(control.bounds.width);
  switch (control.kind) {
    case TTextKind::PushButton: return width - 2 * Scale(kPushButtonTextInset);
    case TTextKind::TickBox:
      return width - GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi_)) -
             Scale(kTickBoxTextGap + 2 * kTextFocusRectangle);
    case TTextKind::GroupBox: return width - 2 * Scale(kGroupBoxCaptionInset);
    case TTextKind::Label: return width;
    case TTextKind::SizedLabel:
      if (control.reach > 0) return Scale(control.reach - control.bounds.left);
      return clientWidth_ > 0 ? Scale(clientWidth_ - kEdgeMargin - control.bounds.left) : 0;
    case TTextKind::None: break;
  }
  return 0;
}

void TWindowLayout::Fit(TControl& control) {
  if (control.ownFont) {
    DeleteObject(control.ownFont);
    control.ownFont = nullptr;
  }
  const int room = TextRoom(control);
  if (room > 0) control.ownFont = NarrowerFont(font_, ShownText(TextOf(control.window), control.prefixed), room);
  SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control)), TRUE);
}

RECT TWindowLayout::PlaceOf(const TControl& control) const {
  RECT place = ScaleRect(control.bounds);
  if (control.kind == TTextKind::SizedLabel) {
    const SIZE extent = TextExtent(FontOf(control), TextOf(control.window));
    place.right = place.left + extent.cx;
    place.bottom = place.top + std::max(static_cast<int>(extent.cy), Scale(control.bounds.height));
  }
  return place;
}

void TWindowLayout::Place(const TControl& control) const {
  const RECT place = PlaceOf(control);
  SetWindowPos(control.window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

TWindowLayout::TControl* TWindowLayout::Find(HWND control) {
  for (TControl& entry : controls_)
    if (entry.window == control) return &entry;
  return nullptr;
}

void TWindowLayout::AddFontOnly(HWND control) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  controls_.push_back(TControl{control, TBounds{}, false});
}

void TWindowLayout::SetText(HWND control, const std::string& text) {
  SetWindowTextUtf8(control, text);
  TControl* entry = Find(control);
  if (entry == nullptr || entry->kind == TTextKind::None) return;
  Fit(*entry);
  if (entry->kind == TTextKind::SizedLabel) Place(*entry);
}

void TWindowLayout::SetDpi(int dpi) {
  dpi_ = dpi;
  MakeFont();
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  for (TControl& control : controls_) {
    Fit(control);
    if (control.placed) Place(control);
  }
}

void RegisterWindowClass(const wchar_t* className, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (GetClassInfoExW(instance, className, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
}

namespace {

RECT FrameForClient(HWND window, int width, int height, UINT dpi) {
  const int scaledWidth = MulDiv(width, static_cast<int>(dpi), 96);
  const int scaledHeight = MulDiv(height, static_cast<int>(dpi), 96);
  RECT frame{0, 0, scaledWidth, scaledHeight};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
  return frame;
}

}  // namespace

void PlaceFixedWindow(HWND window, int width, int height, HWND centreOn) {
  UINT dpi = GetDpiForWindow(window);
  if (dpi == 0) dpi = 96;
  const RECT frame = FrameForClient(window, width, height, dpi);
  const int frameWidth = frame.right - frame.left;
  const int frameHeight = frame.bottom - frame.top;
  RECT area{};
  if (centreOn) {
    GetWindowRect(centreOn, &area);
  } else {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    area = monitor.rcWork;
  }
  const int left = area.left + (area.right - area.left - frameWidth) / 2;
  const int top = area.top + (area.bottom - area.top - frameHeight) / 2;
  SetWindowPos(window, nullptr, left, top, frameWidth, frameHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FollowDpiChange(HWND window, const TWindowLayout& layout, int width, int height, const RECT& suggested) {
  const RECT frame = FrameForClient(window, width, height, static_cast<UINT>(layout.Dpi()));
  SetWindowPos(window, nullptr, suggested.left, suggested.top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawSunkenFrame(HDC dc, const TWindowLayout& layout, TBounds bounds, UINT edge) {
  RECT place = layout.ScaleRect(bounds);
  DrawEdge(dc, &place, edge, BF_RECT);
}

void StartCommonControls(DWORD classes) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = classes;
  InitCommonControlsEx(&controls);
}
