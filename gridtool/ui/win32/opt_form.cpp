#include "gridtool/ui/win32/opt_form.h"

#include "gridtool/ui/window_texts.h"
#include "gridtool/window_logic/offset_texts.h"
#include "platform/win32/message_loop.h"

namespace {

constexpr int kClientWidth = 272;
constexpr int kClientHeight = 264;
constexpr TBounds kBevel1{8, 44, 257, 181};
constexpr TPoint kBaseShapeTopLeft{112, 108};
constexpr int kShapeSize = 54;
constexpr int kShapePen = 6;
constexpr COLORREF kFuchsia = RGB(0xFF, 0x00, 0xFF);

enum : int { kNBtn = 100, kEBtn, kSBtn, kWBtn, kClear, kLabel1, kDeltaLB, kMapBtn };

}  // namespace

TOptForm::TOptForm(HWND owner) : owner_(owner), picker_(kBaseShapeTopLeft) {
  Create(kOptFormClassName, WindowTexts().kOptFormCaption, kFixedFrameStyle, kFixedFrameExStyle, owner,
         TWindowFontRole::Dialog);
  PlaceFixed(kClientWidth, kClientHeight, owner);
  CreateControls();
  ShowPicker();
}

void TOptForm::CreateControls() {
  // The text's lines are about as wide as the dialog: they are kept within the bevel's right edge.
  const TWindowTexts& texts = WindowTexts();
  Label1 = Layout().AddFittedLabel(texts.OptFormLabel, {12, 4, kBevel1.left + kBevel1.width - 12, 28}, kLabel1);
  // Created in tab order: north, east, south, west, Clear, OK, Cancel, then the map button.
  auto button = [this](const char* caption, TBounds bounds, int id, DWORD kind = BS_PUSHBUTTON) {
    return Layout().Add(L"BUTTON", caption, kind | WS_TABSTOP, bounds, id);
  };
  NBtn = button(texts.NBtnCaption, {120, 52, 37, 21}, kNBtn);
  EBtn = button(texts.EBtnCaption, {216, 124, 37, 21}, kEBtn);
  SBtn = button(texts.SBtnCaption, {120, 196, 37, 21}, kSBtn);
  WBtn = button(texts.WBtnCaption, {20, 124, 37, 21}, kWBtn);
  Clear = button(texts.ClearCaption, {216, 196, 37, 21}, kClear);
  // Enter on no button is OK, Escape is Cancel.
  Button1 = button(texts.OkCaption, {36, 236, 75, 21}, IDOK, BS_DEFPUSHBUTTON);
  Button2 = button(texts.CancelCaption, {164, 236, 75, 21}, IDCANCEL);
  // Opens the map view; last in the tab order, top right in the bevel, right-aligned with the east
  // button and Clear: clear of the north button and of every place of the moving square.
  MapBtn = button(texts.MapViewOpen, {168, 52, 85, 21}, kMapBtn);
  DeltaLB = Layout().Add(L"STATIC", OffsetDialogText(0, 0), SS_LEFT | SS_NOPREFIX, {20, 196, 90, 14}, kDeltaLB);
}

bool TOptForm::Execute(std::int32_t deltaY, std::int32_t deltaX) {
  SetDelta(TOffsetPicker::TField::DeltaY, deltaY);
  SetDelta(TOffsetPicker::TField::DeltaX, deltaX);
  RunModal(Window(), owner_, done_);
  return ok_;
}

void TOptForm::SetDelta(TOffsetPicker::TField field, std::int32_t value) {
  picker_.SetDelta(field, value);
  ShowPicker();
}

// Each button steps the offset; a step past a limit stores the limit again.
void TOptForm::NBtnClick() { Step(&TOffsetPicker::North); }
void TOptForm::SBtnClick() { Step(&TOffsetPicker::South); }
void TOptForm::WBtnClick() { Step(&TOffsetPicker::West); }
void TOptForm::EBtnClick() { Step(&TOffsetPicker::East); }
void TOptForm::ClearClick() { Step(&TOffsetPicker::Clear); }

void TOptForm::Step(void (TOffsetPicker::*step)()) {
  (picker_.*step)();
  ShowPicker();
}

LRESULT TOptForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: Command(LOWORD(wParam)); return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_CLOSE:  // the close box: Cancel
      done_ = true;
      return 0;
    default: break;
  }
  return Default(message, wParam, lParam);
}

void TOptForm::Command(int id) {
  switch (id) {
    case kNBtn: NBtnClick(); break;
    case kSBtn: SBtnClick(); break;
    case kWBtn: WBtnClick(); break;
    case kEBtn: EBtnClick(); break;
    case kClear: ClearClick(); break;
    case IDOK:
      ok_ = true;
      done_ = true;
      break;
    case IDCANCEL: done_ = true; break;
    case kMapBtn:
      if (OnMapViewRequested) OnMapViewRequested();
      break;
    default: break;
  }
}

void TOptForm::ShowPicker() {
  Layout().SetText(DeltaLB, picker_.Text());
  // The buttons over the preview are drawn again with it.
  RECT preview = Layout().ScaleRect(kBevel1);
  RedrawWindow(Window(), &preview, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (OnDeltaChanged) OnDeltaChanged(DeltaY(), DeltaX());
}

void TOptForm::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Window(), &paint);
  DrawSunkenFrame(dc, Layout(), kBevel1, EDGE_ETCHED);
  DrawShape(dc, kBaseShapeTopLeft, RGB(0, 0, 0));    // BaseShape never moves
  DrawShape(dc, picker_.MovingTopLeft(), kFuchsia);  // MovShape lies over it
  EndPaint(Window(), &paint);
}

// A square outline whose pen lies wholly inside the shape's bounds.
void TOptForm::DrawShape(HDC dc, TPoint topLeft, COLORREF colour) {
  const RECT outer = Layout().ScaleRect({topLeft.X, topLeft.Y, kShapeSize, kShapeSize});
  const int pen = Layout().Scale(kShapePen);
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT sides[4] = {{outer.left, outer.top, outer.right, outer.top + pen},
                         {outer.left, outer.bottom - pen, outer.right, outer.bottom},
                         {outer.left, outer.top, outer.left + pen, outer.bottom},
                         {outer.right - pen, outer.top, outer.right, outer.bottom}};
  for (const RECT& side : sides) FillRect(dc, &side, brush);
  DeleteObject(brush);
}

bool ExecuteOptForm(HWND owner, std::int32_t& deltaY, std::int32_t& deltaX,
                    const std::function<void(TOptForm&)>& prepare) {
  TOptForm form(owner);
  if (prepare) prepare(form);
  const bool ok = form.Execute(deltaY, deltaX);
  if (ok) {
    deltaY = form.DeltaY();
    deltaX = form.DeltaX();
  }
  return ok;
}
