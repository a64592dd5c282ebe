#pragma once
// Logoff and shutdown while a window's run goes on. Windows first asks every window whether the
// session may end (WM_QUERYENDSESSION); a window whose run goes on gives the reason it needs a
// moment (ShutdownBlockReasonCreate), asks the run to stop after its row, as its Cancel button
// would, and lets Windows go on. What a stopped run leaves is what Cancel leaves: the run only
// ever stops between rows, where no map is half-written under its name.

#include <functional>

#include "platform/os/windows_api.h"

// The answer to WM_QUERYENDSESSION: when running, gives the reason and calls stop. Always
// lets the session end (TRUE).
LRESULT AnswerQueryEndSession(HWND window, bool running, const std::function<void()>& stop);
// For WM_ENDSESSION: the reason given goes, whether the session ends or not.
void EndSessionAnswered(HWND window);
