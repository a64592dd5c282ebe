#include "platform/win32/window_kit.h"

#include <commctrl.h>

#include <algorithm>
#include <filesystem>

#include "platform/os/wide_text.h"

TWindowLayout::~TWindowLayout() {
  for (const TControl& control : controls_)
    if (control.ownFont) DeleteObject(control.ownFont);
  if (font_) DeleteObject(font_);
}

void TWindowLayout::Start(HWND window, const std::string& fontFamily) {
  window_ = window;
  fontFamily_ = WideText(fontFamily);
  const UINT dpi = GetDpiForWindow(window);
  dpi_ = dpi ? static_cast<int>(dpi) : 96;
  MakeFont();
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void TWindowLayout::MakeFont() {
  LOGFONTW font{};
  font.lfHeight = -Scale(12);  // the character height, as the windows were drawn with
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  fontFamily_.copy(font.lfFaceName, LF_FACESIZE - 1);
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
  return control;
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

HFONT NarrowerFont(HFONT font, const std::wstring& text, int room) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  int widest = 0;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::size_t stop = end;
    if (stop > start && text[stop - 1] == L'\r') --stop;
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(stop - start), &extent);
    widest = std::max(widest, static_cast<int>(extent.cx));
    start = end + 1;
  }
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  if (widest <= room || room <= 0) return nullptr;
  LOGFONTW narrower{};
  GetObjectW(font, sizeof narrower, &narrower);
  // The average character width scales every glyph's width alike.
  narrower.lfWidth = std::max(1, MulDiv(metrics.tmAveCharWidth, room, widest));
  return CreateFontIndirectW(&narrower);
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
    const RECT place = ScaleRect(control.bounds);
    SetWindowPos(control.window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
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

namespace {

// The keyboard's dialog navigation for the top-level window that the message is for.
bool IsNavigationMessage(MSG& message) {
  if (message.hwnd == nullptr) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  return root && IsDialogMessageW(root, &message);
}

}  // namespace

void FocusFirstControl(HWND window) {
  HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
  if (first) SetFocus(first);
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsNavigationMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void ProcessPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (IsNavigationMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void RunModal(HWND window, HWND owner, const bool& done) {
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  FocusFirstControl(window);
  MSG message;
  bool quit = false;
  while (!done) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      break;
    }
    if (IsNavigationMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The owner is enabled before the dialog goes, so that it gets the activation back.
  if (owner) EnableWindow(owner, TRUE);
  DestroyWindow(window);
  if (owner) SetActiveWindow(owner);
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

void ShowErrorBox(HWND owner, const std::string& message) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring title = std::filesystem::path(path).stem().wstring();
  MessageBoxW(owner, WideText(message).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void SetWindowTextUtf8(HWND window, const std::string& text) { SetWindowTextW(window, WideText(text).c_str()); }

std::string WindowTextUtf8(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return Utf8Text(text);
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
