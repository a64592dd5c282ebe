#include "platform/win32/window_layout.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>

#include "platform/os/wide_text.h"

namespace {

// What the keyboard needs to know of a top-level window, kept with the window itself: its
// default button, the button drawn as the default one now, and the control that had the focus.
constexpr const wchar_t* kDefaultButton = L"VarkelDefaultButton";
constexpr const wchar_t* kShownDefault = L"VarkelShownDefault";
constexpr const wchar_t* kFocus = L"VarkelFocus";

HWND PropertyWindow(HWND window, const wchar_t* name) { return static_cast<HWND>(GetPropW(window, name)); }

bool IsPushButton(HWND control) {
  return (SendMessageW(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

}  // namespace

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
  if (wcscmp(windowClass, L"BUTTON") == 0 && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
    SetPropW(window_, kDefaultButton, control);
    SetPropW(window_, kShownDefault, control);
  }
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

SIZE TextExtent(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE widest{0, 0};
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::size_t stop = end;
    if (stop > start && text[stop - 1] == L'\r') --stop;
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(stop - start), &extent);
    widest.cx = std::max(widest.cx, extent.cx);
    widest.cy = std::max(widest.cy, extent.cy);
    start = end + 1;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return widest;
}

HFONT NarrowerFont(HFONT font, const std::wstring& text, int room) {
  const int widest = TextExtent(font, text).cx;
  if (widest <= room || room <= 0) return nullptr;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  LOGFONTW narrower{};
  GetObjectW(font, sizeof narrower, &narrower);
  // The average character width scales every glyph's width alike, give or take the rounding of
  // each glyph: a cut that still comes out too wide is made a step narrower.
  narrower.lfWidth = std::max(1, MulDiv(metrics.tmAveCharWidth, room, widest));
  HFONT made = CreateFontIndirectW(&narrower);
  while (narrower.lfWidth > 1 && TextExtent(made, text).cx > room) {
    DeleteObject(made);
    --narrower.lfWidth;
    made = CreateFontIndirectW(&narrower);
  }
  return made;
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

// The control that the loops saw with the focus last; the programs' windows live on one thread.
HWND followedFocus = nullptr;

// After the focus has moved: the window notes where it is, and the push button that Enter
// would press is drawn as the default one, as in a dialog box (the focused push button, else the
// window's default button).
void FollowFocus() {
  HWND focus = GetFocus();
  if (focus == followedFocus) return;
  followedFocus = focus;
  HWND root = focus ? GetAncestor(focus, GA_ROOT) : nullptr;
  if (root == nullptr) return;
  if (focus != root) SetPropW(root, kFocus, focus);
  HWND shown = IsPushButton(focus) ? focus : PropertyWindow(root, kDefaultButton);
  HWND before = PropertyWindow(root, kShownDefault);
  if (shown == before) return;
  if (before && IsWindow(before)) SendMessageW(before, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (shown) SendMessageW(shown, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  SetPropW(root, kShownDefault, shown);
}

// Enter as a dialog box takes it: it presses the push button the key is for, or with the focus
// elsewhere the window's default button (a main window has none, and Enter does nothing there).
// A control that wants Enter for itself (an open drop-down list) keeps it.
bool PressedWithEnter(const MSG& message, HWND root) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN) return false;
  const LRESULT code = SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
  HWND button =
      code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON) ? message.hwnd : PropertyWindow(root, kDefaultButton);
  if (button && IsWindowEnabled(button) && IsWindowVisible(button))
    SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  return true;
}

// The keyboard's dialog navigation for the top-level window that the message is for.
bool IsNavigationMessage(MSG& message) {
  if (message.hwnd == nullptr) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  return root && (PressedWithEnter(message, root) || IsDialogMessageW(root, &message));
}

// One message of a loop: the keyboard's navigation or the window's own handling, then the
// focus followed.
void Handle(MSG& message) {
  if (!IsNavigationMessage(message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  FollowFocus();
}

}  // namespace

void FocusFirstControl(HWND window) {
  HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
  if (first) SetFocus(first);
  FollowFocus();
}

void RememberFocus(HWND window) {
  HWND root = GetAncestor(window, GA_ROOT);
  HWND focus = GetFocus();
  if (root && focus && IsChild(root, focus)) SetPropW(root, kFocus, focus);
}

bool KeepFocusOnActivation(HWND window, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    RememberFocus(window);
    return true;
  }
  if (HIWORD(wParam)) return false;  // minimised: the window itself keeps the keys
  HWND target = PropertyWindow(window, kFocus);
  if (!(target && IsChild(window, target) && IsWindowEnabled(target) && IsWindowVisible(target))) {
    target = GetNextDlgTabItem(window, nullptr, FALSE);
    if (!(target && IsChild(window, target) && IsWindowEnabled(target))) target = window;
  }
  SetFocus(target);
  FollowFocus();
  return true;
}

void EnableControl(HWND control, bool enabled) {
  if (!enabled && GetFocus() == control) {
    HWND root = GetAncestor(control, GA_ROOT);
    HWND next = GetNextDlgTabItem(root, control, FALSE);
    SetFocus(next && next != control && IsWindowEnabled(next) ? next : root);
  }
  EnableWindow(control, enabled);
  FollowFocus();
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Handle(message);
  return static_cast<int>(message.wParam);
}

void ProcessPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Handle(message);
  }
}

void RunModal(HWND window, HWND owner, const bool& done) {
  if (owner) {
    RememberFocus(owner);
    EnableWindow(owner, FALSE);
  }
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
    Handle(message);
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
  if (owner) RememberFocus(owner);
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
