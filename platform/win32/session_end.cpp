#include "platform/win32/session_end.h"

#include "platform/os/wide_text.h"

TSessionQueryAnswer AnswerSessionQuery(bool running) {
  if (running) return {false, true, true};
  return {true, false, false};
}

LRESULT AnswerQueryEndSession(HWND window, bool running, const std::string& reason,
                              const std::function<void()>& close) {
  const TSessionQueryAnswer answer = AnswerSessionQuery(running);
  if (answer.givesReason) ShutdownBlockReasonCreate(window, WideText(reason).c_str());
  if (answer.closesWindow) close();
  return answer.endsNow ? TRUE : FALSE;
}

void AnswerEndSession(HWND window) { ShutdownBlockReasonDestroy(window); }
