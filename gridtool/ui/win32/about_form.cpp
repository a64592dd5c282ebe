#include "gridtool/ui/win32/about_form.h"

#include "gridtool/ui/window_texts.h"
#include "platform/win32/message_loop.h"

namespace {

constexpr int kClientWidth = 254;
constexpr int kClientHeight = 79;
constexpr TBounds kBevel1{4, 4, 245, 37};

}  // namespace

TAboutForm::TAboutForm(HWND owner) : owner_(owner) {
  Create(kAboutFormClassName, WindowTexts().kAboutFormCaption, kFixedFrameStyle, kFixedFrameExStyle, owner,
         TWindowFontRole::Main);
  PlaceFixed(kClientWidth, kClientHeight, owner);
  // The labels are a line of the font high, which may be a pixel or two more than 12.
  Label1 = Layout().Add(L"STATIC", WindowTexts().AboutRevision, SS_CENTER | SS_NOPREFIX, {8, 8, 237, 14}, -1);
  Label2 = Layout().Add(L"STATIC", WindowTexts().kMakerNotice, SS_CENTER | SS_NOPREFIX, {8, 24, 237, 14}, -1);
  Button1 =
      Layout().Add(L"BUTTON", WindowTexts().AboutOkCaption, BS_DEFPUSHBUTTON | WS_TABSTOP, {92, 48, 75, 25}, IDOK);
}

void TAboutForm::ShowModal() { RunModal(Window(), owner_, done_); }

LRESULT TAboutForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) done_ = true;
      return 0;
    case WM_CLOSE: done_ = true; return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(Window(), &paint);
      DrawSunkenFrame(dc, Layout(), kBevel1, EDGE_ETCHED);
      EndPaint(Window(), &paint);
      return 0;
    }
    default: return Default(message, wParam, lParam);
  }
}
