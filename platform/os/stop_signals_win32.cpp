// Stop requests on Windows: the console's control events, through SetConsoleCtrlHandler. The
// system calls the handler on a thread of its own; it records the request and sets an event
// that an event loop can wait on. Ctrl-C and Ctrl-Break count as an interrupt (exit status 130,
// as after SIGINT); a closed console window, a logoff or a shutdown as a hang-up (129, as after
// SIGHUP). For those the process ends as soon as the handler returns, so the handler waits: the
// program stops after its row and exits by itself, or the system ends it after its timeout.

#include "platform/os/stop_signals.h"

#include <atomic>

#include "platform/os/windows_api.h"

namespace {

constexpr int kInterruptStatus = 128 + 2;
constexpr int kHangUpStatus = 128 + 1;

std::atomic<int> requestedStatus{0};
HANDLE wakeUp = nullptr;  // manual-reset: set by a request, reset by Acknowledge

BOOL WINAPI OnConsoleEvent(DWORD event) {
  int status = 0;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: status = kInterruptStatus; break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: status = kHangUpStatus; break;
    default: return FALSE;
  }
  int none = 0;
  requestedStatus.compare_exchange_strong(none, status);  // a later request keeps the first one's status
  if (wakeUp != nullptr) SetEvent(wakeUp);
  if (status == kHangUpStatus) Sleep(INFINITE);
  return TRUE;
}

}  // namespace

TStopSignals::TStopSignals() {
  requestedStatus = 0;
  if (wakeUp == nullptr) wakeUp = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

TStopSignals::~TStopSignals() { SetConsoleCtrlHandler(OnConsoleEvent, FALSE); }

bool TStopSignals::Requested() { return requestedStatus != 0; }

int TStopSignals::ExitStatus() { return requestedStatus; }

void TStopSignals::Clear() { requestedStatus = 0; }

std::intptr_t TStopSignals::WakeUpHandle() const { return reinterpret_cast<std::intptr_t>(wakeUp); }

void TStopSignals::Acknowledge() const {
  if (wakeUp != nullptr) ResetEvent(wakeUp);
}
