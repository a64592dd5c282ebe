#include "platform/win32/session_end.h"

namespace {

// What the logoff screen shows beside the program while its run stops.
constexpr wchar_t kStoppingReason[] = L"Stopping the run after its current row; the maps stay whole.";

}  // namespace

LRESULT AnswerQueryEndSession(HWND window, bool running, const std::function<void()>& stop) {
  if (running) {
    ShutdownBlockReasonCreate(window, kStoppingReason);
    stop();
  }
  return TRUE;
}

void EndSessionAnswered(HWND window) { ShutdownBlockReasonDestroy(window); }
