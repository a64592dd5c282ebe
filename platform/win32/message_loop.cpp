#include "platform/win32/message_loop.h"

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

void SetDefaultButton(HWND window, HWND button) {
  SetPropW(window, kDefaultButton, button);
  SetPropW(window, kShownDefault, button);
}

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

void FocusControl(HWND control) {
  SetFocus(control);
  FollowFocus();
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
