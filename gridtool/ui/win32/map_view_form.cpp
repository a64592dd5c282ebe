#include "gridtool/ui/win32/map_view_form.h"

// After <windows.h>: the status bar, and the mouse coordinates of a message.
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <optional>

#include "gridtool/map_view/map_view_placement.h"
#include "gridtool/ui/window_texts.h"
#include "platform/gui/error_texts.h"
#include "platform/os/wide_text.h"
#include "platform/win32/surface_paint.h"

namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
// At 96 dpi: the client size the view would like, the bar above the picture, the status bar.
constexpr int kPreferredWidth = 1024;
constexpr int kPreferredHeight = 720;
constexpr int kMargin = 4;
constexpr int kLabelGap = 12;
constexpr int kStatusBarHeight = 19;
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

TMapViewForm::TMapViewForm() : view_(std::make_unique<TMapView>(*this)) {
  RegisterWindowClass(MapViewFormClassName, WindowProcedure);
  RegisterWindowClass(MapPictureClassName, PictureProcedure);
  CreateWindowExW(kExStyle, MapViewFormClassName, WideText(WindowTexts().MapViewCaption).c_str(), kStyle, CW_USEDEFAULT,
                  CW_USEDEFAULT, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  layout_.Start(window_, MainWindowFontFamily);
  CreateControls();
}

TMapViewForm::~TMapViewForm() {
  if (window_) DestroyWindow(window_);
}

void TMapViewForm::CreateControls() {
  // Created in tab order: the drop-down, then the picture, which takes the keys.
  mapCBox_ = layout_.Add(L"COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                         {kMargin, kMargin, kLeastListTextWidth, kListDropHeight}, kMapCBox);
  offsetLB_ = layout_.Add(L"STATIC", "", SS_LEFT | SS_NOPREFIX, {0, 0, 0, 0}, kOffsetLB);
  picture_ = layout_.Add(MapPictureClassName, "", WS_TABSTOP, {0, 0, 0, 0}, kPicture);
  stsBar_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStsBar)), GetModuleHandleW(nullptr), nullptr);
  layout_.AddFontOnly(stsBar_);
  SendMessageW(stsBar_, SB_SETMINHEIGHT, static_cast<WPARAM>(layout_.Scale(kStatusBarHeight)), 0);
  FitMapCBox();
  SetStatusParts();
  // A size to start from; ShowBeside gives the one it opens with.
  const SIZE frame = FrameSize(SIZE{layout_.Scale(kPreferredWidth), layout_.Scale(kPreferredHeight)});
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
}

// --- the window's size and place

void TMapViewForm::Layout() {
  RECT client{};
  GetClientRect(window_, &client);
  SendMessageW(stsBar_, WM_SIZE, 0, 0);  // the status bar places itself at the bottom
  RECT bar{};
  GetWindowRect(stsBar_, &bar);
  const int margin = layout_.Scale(kMargin);
  Place(mapCBox_, margin, margin, mapCBoxWidth_, layout_.Scale(kListDropHeight));
  // A closed drop-down list is as high as its font needs.
  RECT list{};
  GetWindowRect(mapCBox_, &list);
  const int listHeight = list.bottom - list.top;
  const int labelLeft = margin + mapCBoxWidth_ + layout_.Scale(kLabelGap);
  const int lineHeight = LineHeight();
  Place(offsetLB_, labelLeft, margin + (listHeight - lineHeight) / 2, client.right - labelLeft - margin, lineHeight);
  const int top = margin + listHeight + margin;
  Place(picture_, 0, top, client.right, client.bottom - top - (bar.bottom - bar.top));
}

int TMapViewForm::TextWidth(const std::string& text) const { return TextExtent(layout_.Font(), WideText(text)).cx; }

int TMapViewForm::LineHeight() const {
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, layout_.Font());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  return metrics.tmHeight;
}

// The drop-down is as wide as its longest map name, and the arrow beside it.
void TMapViewForm::FitMapCBox() {
  int widest = layout_.Scale(kLeastListTextWidth);
  const auto count = static_cast<int>(SendMessageW(mapCBox_, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto length = static_cast<int>(SendMessageW(mapCBox_, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
    if (length <= 0) continue;
    std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(mapCBox_, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<std::size_t>(length));
    widest = std::max(widest, static_cast<int>(TextExtent(layout_.Font(), item).cx));
  }
  mapCBoxWidth_ = widest + GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(layout_.Dpi())) + layout_.Scale(16);
}

// Room for the drop-down, the offset text and the status bar; the picture may shrink to nothing.
SIZE TMapViewForm::LeastClientSize() const {
  RECT list{}, bar{};
  GetWindowRect(mapCBox_, &list);
  GetWindowRect(stsBar_, &bar);
  const int margin = layout_.Scale(kMargin);
  return SIZE{margin + mapCBoxWidth_ + layout_.Scale(kLabelGap) + TextWidth(offsetText_) + margin,
              margin + (list.bottom - list.top) + margin + (bar.bottom - bar.top)};
}

SIZE TMapViewForm::FrameSize(SIZE client) const {
  RECT frame{0, 0, client.cx, client.cy};
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(layout_.Dpi()));
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void TMapViewForm::ShowBeside(const std::vector<RECT>& frames) {
  HMONITOR monitor = frames.empty() ? MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY)
                                    : MonitorFromRect(&frames.front(), MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const RECT& work = info.rcWork;
  const SIZE least = LeastClientSize();
  // The size it would like, within nine tenths of the work area, and never less than it needs.
  const LONG roomWidth = (work.right - work.left) * 9 / 10, roomHeight = (work.bottom - work.top) * 9 / 10;
  const SIZE wanted{std::max<LONG>(least.cx, std::min<LONG>(layout_.Scale(kPreferredWidth), roomWidth)),
                    std::max<LONG>(least.cy, std::min<LONG>(layout_.Scale(kPreferredHeight), roomHeight))};
  std::vector<TRect> windows;
  for (const RECT& frame : frames) windows.push_back(TRect{frame.left, frame.top, frame.right, frame.bottom});
  const SIZE frame = FrameSize(wanted), leastFrame = FrameSize(least);
  const TRect placed = PlaceMapView(TRect{work.left, work.top, work.right, work.bottom}, windows, frame.cx, frame.cy,
                                    leastFrame.cx, leastFrame.cy);
  SetWindowPos(window_, HWND_TOP, placed.Left, placed.Top, placed.Width(), placed.Height(), SWP_NOACTIVATE);
  ShowWindow(window_, SW_SHOW);
  Activate();
  SetFocus(picture_);  // a new view takes the keys on its picture
}

void TMapViewForm::Activate() {
  if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
  // Its activation gives the keyboard back to the control that had it (WM_ACTIVATE).
  SetForegroundWindow(window_);
}

void TMapViewForm::ChangeDpi(int dpi, const RECT& suggested) {
  layout_.SetDpi(dpi);
  SendMessageW(stsBar_, SB_SETMINHEIGHT, static_cast<WPARAM>(layout_.Scale(kStatusBarHeight)), 0);
  FitMapCBox();
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
  pointCellWidth_ = 0;  // measured anew in the new font
  SetStatusParts();
}

// --- what the view shows

void TMapViewForm::ShowMaps(std::vector<TMapChoice> maps, int preferred) {
  Guarded([&] { view_->SetMaps(std::move(maps), preferred); });
}

void TMapViewForm::MapCBoxSelect(int index) {
  Guarded([&] { view_->ChooseMap(index); });
  if (window_) SetFocus(picture_);  // the keys zoom and pan the map chosen
}

void TMapViewForm::ShowMapList(const std::vector<std::string>& texts, int current) {
  SendMessageW(mapCBox_, CB_RESETCONTENT, 0, 0);
  for (const std::string& text : texts)
    SendMessageW(mapCBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(text).c_str()));
  SendMessageW(mapCBox_, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
  FitMapCBox();
  Layout();
}

// The first cell is as wide as a map point needs, and wider for a message that needs more
// ("表示できるマップがありません"), so that a message is never cut off.
void TMapViewForm::SetStatusParts() {
  if (stsBar_ == nullptr) return;  // not made yet
  // The cell's sunken edges and the room the status bar leaves before its text.
  const int width = std::max(TextWidth(kWidestPointText), TextWidth(pointText_)) + layout_.Scale(12);
  if (width != pointCellWidth_) {
    pointCellWidth_ = width;
    int rightEdges[2] = {width, -1};
    SendMessageW(stsBar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rightEdges));
  }
  SendMessageW(stsBar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(WideText(pointText_).c_str()));
}

void TMapViewForm::ShowPointText(const std::string& text) {
  if (text == pointText_) return;
  pointText_ = text;
  SetStatusParts();
}

void TMapViewForm::ShowZoomText(const std::string& text) {
  if (stsBar_ == nullptr) return;
  SendMessageW(stsBar_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(WideText(text).c_str()));
}

void TMapViewForm::ShowOffsetText(const std::string& text) {
  offsetText_ = text;
  SetWindowTextUtf8(offsetLB_, text);
}

void TMapViewForm::Invalidate() {
  if (picture_) InvalidateRect(picture_, nullptr, FALSE);
}

template <typename Handler>
void TMapViewForm::Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // A map that cannot be read names its file when the error's text does not.
    ShowErrorBox(window_, ErrorBoxText(error.what(), view_ ? view_->FileInWork() : std::string()));
  } catch (...) {
    ShowErrorBox(window_, "Unknown error");
  }
}

// --- messages

LRESULT CALLBACK TMapViewForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TMapViewForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TMapViewForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT TMapViewForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (stsBar_) Layout();
      return 0;
    case WM_GETMINMAXINFO:
      if (stsBar_)
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = [this] {
          const SIZE least = FrameSize(LeastClientSize());
          return POINT{least.cx, least.cy};
        }();
      return 0;
    case WM_DPICHANGED: ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kMapCBox && HIWORD(wParam) == CBN_SELCHANGE)
        MapCBoxSelect(static_cast<int>(SendMessageW(mapCBox_, CB_GETCURSEL, 0, 0)));
      return 0;
    case WM_ACTIVATE:
      // As a dialog does: the keyboard goes back to the control that had it.
      if (KeepFocusOnActivation(window_, wParam)) return 0;
      break;
    case WM_MOUSEWHEEL: {
      // A wheel turned over the picture while another control has the keyboard.
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT picture{};
      GetWindowRect(picture_, &picture);
      if (PtInRect(&picture, at)) return SendMessageW(picture_, message, wParam, lParam);
      break;
    }
    case WM_CLOSE: DestroyWindow(window_); return 0;
    case WM_NCDESTROY:
      // The window is gone, and with it the view and its map; the owner of this object learns
      // it from IsOpen.
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      mapCBox_ = offsetLB_ = picture_ = stsBar_ = nullptr;
      view_.reset();
      return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK TMapViewForm::PictureProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TMapViewForm*>(GetWindowLongPtrW(GetParent(window), GWLP_USERDATA));
  if (self == nullptr || !self->view_) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandlePicture(window, message, wParam, lParam);
}

LRESULT TMapViewForm::HandlePicture(HWND picture, UINT message, WPARAM wParam, LPARAM lParam) {
  const TPoint at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT: PaintPicture(picture); return 0;
    case WM_ERASEBKGND: return 1;  // every pixel comes from the surface
    case WM_SIZE: Guarded([&] { view_->Resize(LOWORD(lParam), HIWORD(lParam)); }); return 0;
    case WM_GETDLGCODE:
      // The arrows and the characters of the keys come here rather than moving the focus.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (const std::optional<TMapViewKey> key = ArrowKey(wParam)) {
        Guarded([&] { view_->KeyPressed(*key); });
        return 0;
      }
      break;
    case WM_CHAR:
      if (const std::optional<TMapViewKey> key = CharacterKey(wParam)) {
        Guarded([&] { view_->KeyPressed(*key); });
        return 0;
      }
      break;
    case WM_MOUSEWHEEL: {
      // The wheel's message carries the pointer in screen coordinates.
      POINT pointer{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(picture, &pointer);
      Guarded([&] { view_->WheelTurned(TPoint{pointer.x, pointer.y}, GET_WHEEL_DELTA_WPARAM(wParam)); });
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetFocus(picture);
      SetCapture(picture);
      dragging_ = true;
      SetCursorShape(kDragCursor);  // no WM_SETCURSOR comes while the mouse is captured
      view_->DragStarted(at);
      return 0;
    case WM_MOUSEMOVE:
      if (!trackingLeave_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = picture;
        trackingLeave_ = TrackMouseEvent(&track) != 0;
      }
      if (wParam & (MK_LBUTTON | MK_MBUTTON))
        Guarded([&] { view_->DragMoved(at); });
      else
        view_->PointerMoved(at);
      return 0;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
      if (wParam & (MK_LBUTTON | MK_MBUTTON)) return 0;  // the other button goes on dragging
      if (GetCapture() == picture) ReleaseCapture();
      [[fallthrough]];
    case WM_CAPTURECHANGED:
      if (dragging_) {
        dragging_ = false;
        SetCursorShape(kHandCursor);
        view_->DragEnded();
      }
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      view_->PointerMoved(std::nullopt);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursorShape(dragging_ ? kDragCursor : kHandCursor);
        return TRUE;
      }
      break;
    default: break;
  }
  return DefWindowProcW(picture, message, wParam, lParam);
}

void TMapViewForm::PaintPicture(HWND picture) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(picture, &paint);
  try {
    PaintSurface(dc, 0, 0, view_->Surface().Bitmap());
  } catch (const std::exception&) {
    // A frame that cannot be drawn (no memory for the view bitmap) shows the background; the
    // next change tries again.
    HBRUSH brush = CreateSolidBrush(MapViewBackground);
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
  }
  EndPaint(picture, &paint);
}
