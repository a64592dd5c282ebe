#include "gridtool/ui/win32/map_view_form.h"

// After <windows.h>: the status bar, and the mouse coordinates of a message.
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <optional>

#include "gridtool/map_view/map_view_placement.h"
#include "gridtool/ui/window_texts.h"
#include "platform/os/wide_text.h"
#include "platform/win32/drawn_frame.h"
#include "platform/win32/surface_paint.h"
#include "platform/win32/window_font.h"
#include "platform/win32/window_text.h"

namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
// At 96 dpi: the client size the view would like, the bar above the picture, the status bar.
constexpr int kPreferredWidth = 1024;
constexpr int kPreferredHeight = 720;
constexpr int kMargin = 4;
constexpr int kLabelGap = 12;
// A drop-down list's height counts its open list too.
constexpr int kListDropHeight = 240;
constexpr int kLeastListTextWidth = 60;
// The widest map point the first cell of the status bar shows.
constexpr const char* kWidestPointText = "x 65535, y 65535";
// The cursors over the picture: a hand, and the four arrows while it is dragged.
constexpr WORD kHandCursor = 32649;  // IDC_HAND
constexpr WORD kDragCursor = 32646;  // IDC_SIZEALL

enum : int { kMapCBox = 100, kOffsetLB, kPicture, kStsBar };

std::optional<TMapViewKey> CharacterKey(WPARAM character) {
  switch (character) {
    case L'+':
    case L'=':  // + without Shift on many layouts
      return TMapViewKey::ZoomIn;
    case L'-': return TMapViewKey::ZoomOut;
    case L'0': return TMapViewKey::Fit;
    case L'1': return TMapViewKey::OneToOne;
    default: return std::nullopt;
  }
}

std::optional<TMapViewKey> ArrowKey(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_LEFT: return TMapViewKey::Left;
    case VK_RIGHT: return TMapViewKey::Right;
    case VK_UP: return TMapViewKey::Up;
    case VK_DOWN: return TMapViewKey::Down;
    default: return std::nullopt;
  }
}

void SetCursorShape(WORD shape) { SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(shape))); }

void Place(HWND control, int left, int top, int width, int height) {
  SetWindowPos(control, nullptr, left, top, std::max(width, 0), std::max(height, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// --- the picture

TMapPicture::TMapPicture(TMapView& view, HWND parent, int id) : view_(view) {
  Create(kMapPictureClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, parent, TWindowFontRole::Main, id);
}

template <typename Handler>
void TMapPicture::Guarded(Handler&& handler) {
  Guard().Run(std::forward<Handler>(handler), [this] { return view_.FileInWork(); });
}

LRESULT TMapPicture::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const TPoint at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // every pixel comes from the surface
    case WM_SIZE: Guarded([&] { view_.Resize(LOWORD(lParam), HIWORD(lParam)); }); return 0;
    case WM_GETDLGCODE:
      // The arrows and the characters of the keys come here rather than moving the focus.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (const std::optional<TMapViewKey> key = ArrowKey(wParam)) {
        Guarded([&] { view_.KeyPressed(*key); });
        return 0;
      }
      break;
    case WM_CHAR:
      if (const std::optional<TMapViewKey> key = CharacterKey(wParam)) {
        Guarded([&] { view_.KeyPressed(*key); });
        return 0;
      }
      break;
    case WM_MOUSEWHEEL: {
      // The wheel's message carries the pointer in screen coordinates.
      POINT pointer{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(Window(), &pointer);
      Guarded([&] { view_.WheelTurned(TPoint{pointer.x, pointer.y}, GET_WHEEL_DELTA_WPARAM(wParam)); });
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetFocus(Window());
      SetCapture(Window());
      dragging_ = true;
      SetCursorShape(kDragCursor);  // no WM_SETCURSOR comes while the mouse is captured
      Guarded([&] { view_.DragStarted(at); });
      return 0;
    case WM_MOUSEMOVE:
      if (!trackingLeave_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = Window();
        trackingLeave_ = TrackMouseEvent(&track) != 0;
      }
      Guarded([&] {
        if (wParam & (MK_LBUTTON | MK_MBUTTON))
          view_.DragMoved(at);
        else
          view_.PointerMoved(at);
      });
      return 0;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
      if (wParam & (MK_LBUTTON | MK_MBUTTON)) return 0;  // the other button goes on dragging
      if (GetCapture() == Window()) ReleaseCapture();
      [[fallthrough]];
    case WM_CAPTURECHANGED:
      if (dragging_) {
        dragging_ = false;
        SetCursorShape(kHandCursor);
        Guarded([this] { view_.DragEnded(); });
      }
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      Guarded([this] { view_.PointerMoved(std::nullopt); });
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursorShape(dragging_ ? kDragCursor : kHandCursor);
        return TRUE;
      }
      break;
    default: break;
  }
  return Default(message, wParam, lParam);
}

void TMapPicture::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Window(), &paint);
  try {
    PaintSurface(dc, 0, 0, view_.Surface().Bitmap());
  } catch (...) {
    // A frame that cannot be drawn (no memory for the view bitmap) shows the background; the
    // next change tries again. A box here would come back with every paint.
    HBRUSH brush = CreateSolidBrush(kMapViewBackground);
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
  }
  EndPaint(Window(), &paint);
}

// --- the window

TMapViewForm::TMapViewForm(HWND appearsBy) : view_(std::make_unique<TMapView>(*this)) {
  Create(kMapViewFormClassName, WindowTexts().kMapViewCaption, kStyle, kExStyle, nullptr, TWindowFontRole::Main, 0,
         appearsBy);
  CreateControls();
}

// The picture goes first, with the whole form still there to hear of it.
TMapViewForm::~TMapViewForm() { Destroy(); }

void TMapViewForm::CreateControls() {
  // Created in tab order: the drop-down, then the picture, which takes the keys.
  MapCBox = Layout().Add(L"COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                         {kMargin, kMargin, kLeastListTextWidth, kListDropHeight}, kMapCBox);
  OffsetLB = Layout().Add(L"STATIC", "", SS_LEFT | SS_NOPREFIX, {0, 0, 0, 0}, kOffsetLB);
  Picture = std::make_unique<TMapPicture>(*view_, Window(), kPicture);
  Layout().AddFontOnly(Picture->Window());
  StsBar = AddStatusBar(kStsBar, SBARS_SIZEGRIP);
  FitMapCBox();
  SetStatusParts();
  // A size to start from; ShowBeside gives the one it opens with.
  const SIZE frame = FrameSize(SIZE{Layout().Scale(kPreferredWidth), Layout().Scale(kPreferredHeight)});
  SetWindowPos(Window(), nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PlaceControls();
}

// --- the window's size and place

void TMapViewForm::PlaceControls() {
  RECT client{};
  GetClientRect(Window(), &client);
  SendMessageW(StsBar, WM_SIZE, 0, 0);  // the status bar places itself at the bottom
  RECT bar{};
  GetWindowRect(StsBar, &bar);
  const int margin = Layout().Scale(kMargin);
  Place(MapCBox, margin, margin, mapCBoxWidth_, Layout().Scale(kListDropHeight));
  // A closed drop-down list is as high as its font needs.
  RECT list{};
  GetWindowRect(MapCBox, &list);
  const int listHeight = list.bottom - list.top;
  const int labelLeft = margin + mapCBoxWidth_ + Layout().Scale(kLabelGap);
  const int lineHeight = LineHeight();
  Place(OffsetLB, labelLeft, margin + (listHeight - lineHeight) / 2, client.right - labelLeft - margin, lineHeight);
  const int top = margin + listHeight + margin;
  Place(Picture->Window(), 0, top, client.right, client.bottom - top - (bar.bottom - bar.top));
}

int TMapViewForm::TextWidth(const std::string& text) const { return TextExtent(Layout().Font(), WideText(text)).cx; }

int TMapViewForm::LineHeight() const {
  HDC dc = GetDC(Window());
  HGDIOBJ old = SelectObject(dc, Layout().Font());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(Window(), dc);
  return metrics.tmHeight;
}

// The drop-down is as wide as its longest map name, and the arrow beside it.
void TMapViewForm::FitMapCBox() {
  int widest = Layout().Scale(kLeastListTextWidth);
  const auto count = static_cast<int>(SendMessageW(MapCBox, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto length = static_cast<int>(SendMessageW(MapCBox, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
    if (length <= 0) continue;
    std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(MapCBox, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<std::size_t>(length));
    widest = std::max(widest, static_cast<int>(TextExtent(Layout().Font(), item).cx));
  }
  mapCBoxWidth_ = widest + GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(Layout().Dpi())) + Layout().Scale(16);
}

// Room for the drop-down, the offset text and the status bar; the picture may shrink to nothing.
SIZE TMapViewForm::LeastClientSize() const {
  RECT list{}, bar{};
  GetWindowRect(MapCBox, &list);
  GetWindowRect(StsBar, &bar);
  const int margin = Layout().Scale(kMargin);
  return SIZE{margin + mapCBoxWidth_ + Layout().Scale(kLabelGap) + TextWidth(offsetText_) + margin,
              margin + (list.bottom - list.top) + margin + (bar.bottom - bar.top)};
}

TWindowFrame TMapViewForm::AssumedFrame() const {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(Layout().Dpi()));
  return TWindowFrame{{-frame.left, -frame.top, frame.right, frame.bottom}, {}};
}

SIZE TMapViewForm::FrameSize(SIZE client) const {
  RECT frame{0, 0, client.cx, client.cy};
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(Layout().Dpi()));
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void TMapViewForm::ShowBeside(const std::vector<RECT>& frames) {
  HMONITOR monitor = frames.empty() ? MonitorFromWindow(Window(), MONITOR_DEFAULTTOPRIMARY)
                                    : MonitorFromRect(&frames.front(), MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const RECT& work = info.rcWork;
  const SIZE least = LeastClientSize();
  // The size it would like, within nine tenths of the work area, and never less than it needs.
  const LONG roomWidth = (work.right - work.left) * 9 / 10, roomHeight = (work.bottom - work.top) * 9 / 10;
  const SIZE wanted{std::max<LONG>(least.cx, std::min<LONG>(Layout().Scale(kPreferredWidth), roomWidth)),
                    std::max<LONG>(least.cy, std::min<LONG>(Layout().Scale(kPreferredHeight), roomHeight))};
  std::vector<TRect> windows;
  for (const RECT& frame : frames) windows.push_back(TRect{frame.left, frame.top, frame.right, frame.bottom});
  const auto place = [&](const TWindowFrame& frame) {
    const TRect placed = PlaceMapViewWindow(TRect{work.left, work.top, work.right, work.bottom}, windows, wanted.cx,
                                            wanted.cy, least.cx, least.cy, frame);
    SetWindowPos(Window(), HWND_TOP, placed.Left, placed.Top, placed.Width(), placed.Height(), SWP_NOACTIVATE);
  };
  // Until it is shown, the whole frame that the window's styles give is taken as drawn; once
  // shown, the desktop window manager tells which of it is drawn (Windows 10 and later leave the
  // resize borders invisible), and the window is placed again by that.
  const TWindowFrame assumed = AssumedFrame();
  place(assumed);
  FollowWindowDpi();
  ShowWindow(Window(), SW_SHOW);
  if (const TWindowFrame shown = WindowFrameOf(Window()); shown != assumed) place(shown);
  Activate();
  SetFocus(Picture->Window());  // a new view takes the keys on its picture
}

void TMapViewForm::Activate() {
  if (IsIconic(Window())) ShowWindow(Window(), SW_RESTORE);
  // Its activation gives the keyboard back to the control that had it (WM_ACTIVATE).
  SetForegroundWindow(Window());
}

void TMapViewForm::DpiChanged(int) {
  FitMapCBox();
  PlaceControls();
  pointCellWidth_ = 0;  // measured anew in the new font
  SetStatusParts();
}

// --- what the view shows

void TMapViewForm::ShowMaps(std::vector<TMapChoice> maps, int preferred) {
  Guarded([&] { view_->SetMaps(std::move(maps), preferred); });
}

void TMapViewForm::SetOffset(std::int32_t deltaY, std::int32_t deltaX) {
  Guarded([&] { view_->SetOffset(deltaY, deltaX); });
}

void TMapViewForm::MapCBoxSelect(int index) {
  Guarded([&] { view_->ChooseMap(index); });
  if (IsOpen()) SetFocus(Picture->Window());  // the keys zoom and pan the map chosen
}

void TMapViewForm::ShowMapList(const std::vector<std::string>& texts, int current) {
  SendMessageW(MapCBox, CB_RESETCONTENT, 0, 0);
  for (const std::string& text : texts)
    SendMessageW(MapCBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(text).c_str()));
  SendMessageW(MapCBox, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
  FitMapCBox();
  PlaceControls();
}

// The first cell is as wide as a map point needs, and wider for a message that needs more
// ("表示できるマップがありません"), so that a message is never cut off.
void TMapViewForm::SetStatusParts() {
  if (StsBar == nullptr) return;  // not made yet
  // The cell's sunken edges and the room the status bar leaves before its text.
  const int width = std::max(TextWidth(kWidestPointText), TextWidth(pointText_)) + Layout().Scale(12);
  if (width != pointCellWidth_) {
    pointCellWidth_ = width;
    int rightEdges[2] = {width, -1};
    SendMessageW(StsBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rightEdges));
  }
  SendMessageW(StsBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(WideText(pointText_).c_str()));
}

void TMapViewForm::ShowPointText(const std::string& text) {
  if (text == pointText_) return;
  pointText_ = text;
  SetStatusParts();
}

void TMapViewForm::ShowZoomText(const std::string& text) {
  if (StsBar == nullptr) return;
  SendMessageW(StsBar, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(WideText(text).c_str()));
}

void TMapViewForm::ShowOffsetText(const std::string& text) {
  offsetText_ = text;
  SetWindowTextUtf8(OffsetLB, text);
}

void TMapViewForm::Invalidate() {
  if (Picture && Picture->Window()) InvalidateRect(Picture->Window(), nullptr, FALSE);
}

template <typename Handler>
void TMapViewForm::Guarded(Handler&& handler) {
  Guard().Run(std::forward<Handler>(handler), [this] { return view_ ? view_->FileInWork() : std::string(); });
}

// --- messages

LRESULT TMapViewForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (StsBar) PlaceControls();
      return 0;
    case WM_GETMINMAXINFO:
      if (StsBar)
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = [this] {
          const SIZE least = FrameSize(LeastClientSize());
          return POINT{least.cx, least.cy};
        }();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kMapCBox && HIWORD(wParam) == CBN_SELCHANGE)
        MapCBoxSelect(static_cast<int>(SendMessageW(MapCBox, CB_GETCURSEL, 0, 0)));
      return 0;
    case WM_MOUSEWHEEL: {
      // A wheel turned over the picture while another control has the keyboard.
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT picture{};
      GetWindowRect(Picture->Window(), &picture);
      if (PtInRect(&picture, at)) return SendMessageW(Picture->Window(), message, wParam, lParam);
      break;
    }
    case WM_CLOSE: Destroy(); return 0;
    case WM_NCDESTROY:
      // The window is gone, and with it the view and its map; the owner of this object learns
      // it from IsOpen.
      MapCBox = OffsetLB = StsBar = nullptr;
      view_.reset();
      return 0;
    default: break;
  }
  return Default(message, wParam, lParam);
}
