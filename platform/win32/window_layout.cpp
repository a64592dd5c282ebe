#include "platform/win32/window_layout.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "platform/os/ui_language.h"
#include "platform/os/wide_text.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/window_font.h"
#include "platform/win32/window_text.h"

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
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  controls_.push_back(TControl{control, bounds, true});
  if (wcscmp(windowClass, L"BUTTON") == 0 && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
    SetDefaultButton(window_, control);
  return control;
}

HWND TWindowLayout::AddLabel(const std::string& text, TBounds bounds, int id) {
  HWND label = Add(L"STATIC", text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, bounds, id);
  controls_.back().sizedToText = true;
  const RECT place = PlaceOf(controls_.back());
  SetWindowPos(label, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return label;
}

RECT TWindowLayout::PlaceOf(const TControl& control) const {
  RECT place = ScaleRect(control.bounds);
  if (control.sizedToText) {
    const SIZE extent = TextExtent(font_, WideText(WindowTextUtf8(control.window)));
    place.right = place.left + extent.cx;
    place.bottom = place.top + std::max(static_cast<int>(extent.cy), Scale(control.bounds.height));
  }
  return place;
}

HWND TWindowLayout::AddFittedLabel(const std::string& text, TBounds bounds, int id) {
  HWND label = Add(L"STATIC", text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, bounds, id);
  controls_.back().fitted = true;
  Fit(controls_.back());
  return label;
}

void TWindowLayout::Fit(TControl& control) {
  if (control.ownFont) {
    DeleteObject(control.ownFont);
    control.ownFont = nullptr;
  }
  const int length = GetWindowTextLengthW(control.window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control.window, text.data(), length + 1)));
  control.ownFont = NarrowerFont(font_, text, Scale(control.bounds.width));
  if (control.ownFont) SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(control.ownFont), TRUE);
}

void TWindowLayout::AddFontOnly(HWND control) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  controls_.push_back(TControl{control, TBounds{}, false});
}

void TWindowLayout::SetDpi(int dpi) {
  dpi_ = dpi;
  MakeFont();
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  for (TControl& control : controls_) {
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    if (control.fitted) Fit(control);
    if (!control.placed) continue;
    const RECT place = PlaceOf(control);
    SetWindowPos(control.window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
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
