#pragma once
// Logoff and shutdown while a window's run goes on. The run lies further down the window's own
// stack (its rows handle the window's messages), so a window that let the session end at once
// would be ended by Windows in the middle of a row. Instead, while its run goes on, the window
// asks Windows to wait: it answers WM_QUERYENDSESSION with FALSE and gives a short reason
// (ShutdownBlockReasonCreate), which the logoff screen shows beside the program's name; it asks
// itself to close, as its close box would, so that the run stops after its current row with
// nothing of that map written; and the program ends once the run has returned. Windows then
// completes the logoff by itself, as it does when the programs that held it up have ended.
//
// The close stands once asked for: a logoff that the user cancels on that screen comes too late
// for the run, which has stopped after its row by then, and the program ends all the same. A
// window without a run lets the session end at once. Where the user has Windows end the session
// anyway ("Shut down anyway"), the process ends wherever it is; the files are whole all the
// same, since a map only ever takes its name from a complete, flushed file in one rename.

#include <functional>
#include <string>

#include "platform/os/windows_api.h"

// What a window does when Windows asks whether the session may end.
struct TSessionQueryAnswer {
  bool endsNow;       // the answer to WM_QUERYENDSESSION
  bool givesReason;   // a reason for the logoff screen
  bool closesWindow;  // a close request, as the close box makes one
};
TSessionQueryAnswer AnswerSessionQuery(bool running);

// The answer to WM_QUERYENDSESSION for a window whose run goes on or not: gives reason (in the
// window's language) and calls close as AnswerSessionQuery says.
LRESULT AnswerQueryEndSession(HWND window, bool running, const std::string& reason, const std::function<void()>& close);
// WM_ENDSESSION, whether the session ends now (Windows ends the process once the window has
// answered) or goes on (the logoff was cancelled): the reason given is withdrawn, and a close
// asked for stands.
void AnswerEndSession(HWND window);
