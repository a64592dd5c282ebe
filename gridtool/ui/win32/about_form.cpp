#include "gridtool/ui/win32/about_form.h"

#include "gridtool/ui/window_texts.h"
#include "platform/os/wide_text.h"
#include "platform/win32/window_layout.h"

namespace {

constexpr int kClientWidth = 254;
constexpr int kClientHeight = 79;
constexpr TBounds kBevel1{4, 4, 245, 37};

struct TAboutForm {
  TWindowLayout layout;
  bool done = false;
};

LRESULT CALLBACK AboutProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* form = reinterpret_cast<TAboutForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) form->done = true;
      return 0;
    case WM_CLOSE: form->done = true; return 0;
    case WM_ACTIVATE:
      if (KeepFocusOnActivation(window, wParam)) return 0;
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      DrawSunkenFrame(dc, form->layout, kBevel1, EDGE_ETCHED);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DPICHANGED:
      form->layout.SetDpi(HIWORD(wParam));
      FollowDpiChange(window, form->layout, kClientWidth, kClientHeight, *reinterpret_cast<const RECT*>(lParam));
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_DESTROY: SetWindowLongPtrW(window, GWLP_USERDATA, 0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

void ShowAboutBox(HWND owner) {
  RegisterWindowClass(AboutFormClassName, AboutProcedure);
  TAboutForm form;
  HWND window = CreateWindowExW(FixedFrameExStyle, AboutFormClassName, WideText(WindowTexts().AboutFormCaption).c_str(),
                                FixedFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner, nullptr,
                                GetModuleHandleW(nullptr), &form);
  form.layout.Start(window, MainWindowFontFamily);
  PlaceFixedWindow(window, kClientWidth, kClientHeight, owner);
  // The labels are a line of the font high, which may be a pixel or two more than 12.
  form.layout.Add(L"STATIC", WindowTexts().AboutRevision, SS_CENTER | SS_NOPREFIX, {8, 8, 237, 14}, -1);
  form.layout.Add(L"STATIC", WindowTexts().MakerNotice, SS_CENTER | SS_NOPREFIX, {8, 24, 237, 14}, -1);
  form.layout.Add(L"BUTTON", WindowTexts().AboutOkCaption, BS_DEFPUSHBUTTON | WS_TABSTOP, {92, 48, 75, 25}, IDOK);
  RunModal(window, owner, form.done);
}
