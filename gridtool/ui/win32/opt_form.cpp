#include "gridtool/ui/win32/opt_form.h"

#include "gridtool/ui/window_texts.h"
#include "gridtool/window_logic/offset_picker.h"
#include "gridtool/window_logic/offset_texts.h"
#include "platform/os/wide_text.h"
#include "platform/win32/window_layout.h"

namespace {

constexpr int kClientWidth = 272;
constexpr int kClientHeight = 264;
constexpr TBounds kBevel1{8, 44, 257, 181};
constexpr TPoint kBaseShapeTopLeft{112, 108};
constexpr int kShapeSize = 54;
constexpr int kShapePen = 6;
constexpr COLORREF kFuchsia = RGB(0xFF, 0x00, 0xFF);

enum : int { kNBtn = 100, kEBtn, kSBtn, kWBtn, kClear, kLabel1, kDeltaLB, kMapBtn };

class TOptForm {
 public:
  TOptForm(HWND owner, std::int32_t deltaY, std::int32_t deltaX, const TOptDialogEvents& events);
  bool Run();
  std::int32_t DeltaY() const { return picker_.DeltaY(); }
  std::int32_t DeltaX() const { return picker_.DeltaX(); }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void Command(int id);
  void ShowPicker();
  void Paint();
  void DrawShape(HDC dc, TPoint topLeft, COLORREF colour);

  HWND owner_;
  const TOptDialogEvents& events_;
  HWND window_ = nullptr;
  HWND deltaLB_ = nullptr;
  TWindowLayout layout_;
  TOffsetPicker picker_{kBaseShapeTopLeft};
  bool done_ = false;
  bool ok_ = false;
};

TOptForm::TOptForm(HWND owner, std::int32_t deltaY, std::int32_t deltaX, const TOptDialogEvents& events)
    : owner_(owner), events_(events) {
  RegisterWindowClass(OptFormClassName, WindowProcedure);
  window_ = CreateWindowExW(FixedFrameExStyle, OptFormClassName, WideText(WindowTexts().OptFormCaption).c_str(),
                            FixedFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr,
                            GetModuleHandleW(nullptr), this);
  layout_.Start(window_, DialogFontFamily);
  PlaceFixedWindow(window_, kClientWidth, kClientHeight, owner);
  CreateControls();
  picker_.SetDelta(TOffsetPicker::TField::DeltaY, deltaY);
  picker_.SetDelta(TOffsetPicker::TField::DeltaX, deltaX);
  ShowPicker();
}

void TOptForm::CreateControls() {
  // The text's lines are about as wide as the dialog: they are kept within the bevel's right edge.
  const TWindowTexts& texts = WindowTexts();
  layout_.AddFittedLabel(texts.OptFormLabel, {12, 4, kBevel1.left + kBevel1.width - 12, 28}, kLabel1);
  // Created in tab order: north, east, south, west, Clear, OK, Cancel, then the map button.
  auto button = [this](const char* caption, TBounds bounds, int id, DWORD kind = BS_PUSHBUTTON) {
    return layout_.Add(L"BUTTON", caption, kind | WS_TABSTOP, bounds, id);
  };
  button(texts.NBtnCaption, {120, 52, 37, 21}, kNBtn);
  button(texts.EBtnCaption, {216, 124, 37, 21}, kEBtn);
  button(texts.SBtnCaption, {120, 196, 37, 21}, kSBtn);
  button(texts.WBtnCaption, {20, 124, 37, 21}, kWBtn);
  button(texts.ClearCaption, {216, 196, 37, 21}, kClear);
  // Enter on no button is OK, Escape is Cancel.
  button(texts.OkCaption, {36, 236, 75, 21}, IDOK, BS_DEFPUSHBUTTON);
  button(texts.CancelCaption, {164, 236, 75, 21}, IDCANCEL);
  // Opens the map view; last in the tab order, top right in the bevel, right-aligned with the east
  // button and Clear: clear of the north button and of every place of the moving square.
  button(texts.MapViewOpen, {168, 52, 85, 21}, kMapBtn);
  deltaLB_ = layout_.Add(L"STATIC", OffsetDialogText(0, 0), SS_LEFT | SS_NOPREFIX, {20, 196, 90, 14}, kDeltaLB);
}

bool TOptForm::Run() {
  RunModal(window_, owner_, done_);
  return ok_;
}

LRESULT CALLBACK TOptForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TOptForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TOptForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT TOptForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: Command(LOWORD(wParam)); return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ACTIVATE:
      if (KeepFocusOnActivation(window_, wParam)) return 0;
      break;
    case WM_DPICHANGED:
      layout_.SetDpi(HIWORD(wParam));
      FollowDpiChange(window_, layout_, kClientWidth, kClientHeight, *reinterpret_cast<const RECT*>(lParam));
      InvalidateRect(window_, nullptr, TRUE);
      return 0;
    case WM_CLOSE:  // the close box: Cancel
      done_ = true;
      return 0;
    case WM_DESTROY: SetWindowLongPtrW(window_, GWLP_USERDATA, 0); return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// Each button steps the offset; a step past a limit stores the limit again.
void TOptForm::Command(int id) {
  switch (id) {
    case kNBtn: picker_.North(); break;
    case kSBtn: picker_.South(); break;
    case kWBtn: picker_.West(); break;
    case kEBtn: picker_.East(); break;
    case kClear: picker_.Clear(); break;
    case IDOK:
      ok_ = true;
      done_ = true;
      return;
    case IDCANCEL: done_ = true; return;
    case kMapBtn:
      if (events_.MapViewRequested) events_.MapViewRequested(window_, DeltaY(), DeltaX());
      return;
    default: return;
  }
  ShowPicker();
}

void TOptForm::ShowPicker() {
  SetWindowTextUtf8(deltaLB_, picker_.Text());
  // The buttons over the preview are drawn again with it.
  RECT preview = layout_.ScaleRect(kBevel1);
  RedrawWindow(window_, &preview, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (events_.DeltaChanged) events_.DeltaChanged(DeltaY(), DeltaX());
}

void TOptForm::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  DrawSunkenFrame(dc, layout_, kBevel1, EDGE_ETCHED);
  DrawShape(dc, kBaseShapeTopLeft, RGB(0, 0, 0));    // BaseShape never moves
  DrawShape(dc, picker_.MovingTopLeft(), kFuchsia);  // MovShape lies over it
  EndPaint(window_, &paint);
}

// A square outline whose pen lies wholly inside the shape's bounds.
void TOptForm::DrawShape(HDC dc, TPoint topLeft, COLORREF colour) {
  const RECT outer = layout_.ScaleRect({topLeft.X, topLeft.Y, kShapeSize, kShapeSize});
  const int pen = layout_.Scale(kShapePen);
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT sides[4] = {{outer.left, outer.top, outer.right, outer.top + pen},
                         {outer.left, outer.bottom - pen, outer.right, outer.bottom},
                         {outer.left, outer.top, outer.left + pen, outer.bottom},
                         {outer.right - pen, outer.top, outer.right, outer.bottom}};
  for (const RECT& side : sides) FillRect(dc, &side, brush);
  DeleteObject(brush);
}

}  // namespace

bool TOptDialog::Execute(std::int32_t& deltaY, std::int32_t& deltaX) {
  TOptForm form(owner_, deltaY, deltaX, events_);
  if (!form.Run()) return false;
  deltaY = form.DeltaY();
  deltaX = form.DeltaX();
  return true;
}
