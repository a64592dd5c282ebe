#pragma once
// The native windows' message loops and the keyboard focus they keep. The windows are plain
// windows driven by IsDialogMessageW, which gives Tab and the accelerators of the captions but
// not what a dialog box adds: the loops press the focused push button on Enter, or the window's
// default button when no push button has the focus, draw the button that Enter presses as the
// default one, and note the control with the focus so that it gets it back.

#include "platform/os/windows_api.h"

// The window's default button (made with BS_DEFPUSHBUTTON), which Enter presses when the focus
// is on no push button.
void SetDefaultButton(HWND window, HWND button);

// Gives the keyboard focus to the first control of the window's tab order, as a dialog does
// when it opens.
void FocusFirstControl(HWND window);

// The keyboard focus stays on a control, as in a dialog box. Call from the window's procedure
// on WM_ACTIVATE: when the window is activated again (a dialog, a message box or another
// program closed or left), the control that had the focus gets it back, or the first control
// of the tab order when that one can take it no more. True when the message is handled.
bool KeepFocusOnActivation(HWND window, WPARAM wParam);
// Notes which control of the window (or of the window that holds it) has the focus now, for
// the above; the message loops note it after every message, and a modal window, message box
// or folder browser before it disables its owner, which takes the focus away.
void RememberFocus(HWND window);
// Gives the keyboard focus to a control and draws the push button that Enter now presses as
// the default one.
void FocusControl(HWND control);
// Enables or disables a control. A control that has the focus hands it on to the next control
// of the tab order before it is disabled, as a dialog box does: a disabled control would leave
// the window without a focus, where no key reaches any control.
void EnableControl(HWND control, bool enabled);

// The message loop of the program's main window: runs until WM_QUIT, and returns its code.
int RunMessageLoop();
// Handles every message waiting in the queue, then returns. A WM_QUIT met on the way is put
// back for the loop above.
void ProcessPendingMessages();
// Runs a modal window: its owner is disabled while it is shown, and the loop runs until
// *done is set (the window sets it when it closes). The window is destroyed on the way out.
void RunModal(HWND window, HWND owner, const bool& done);
