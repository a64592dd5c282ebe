// Stop requests on Windows: the console's control events, through SetConsoleCtrlHandler. The
// system calls the handler on a thread of its own; it records the request and sets an event
// that an event loop can wait on. Ctrl-C and Ctrl-Break count as an interrupt (exit status 130,
// as after SIGINT); a closed console window, a logoff or a shutdown as a hang-up (129, as after
// SIGHUP). For those the process ends as soon as the handler returns, so the handler waits: the
// program stops after its row and exits by itself, or the system ends it after its timeout.
// A console program that uses user32 gets no logoff or shutdown event from the console: a
// hidden window on a thread of its own hears of them (WM_QUERYENDSESSION, WM_ENDSESSION) and
// answers the same way.

#include <atomic>
#include <mutex>

#include "platform/os/stop_signals.h"
#include "platform/os/windows_api.h"

namespace {

constexpr int kInterruptStatus = 128 + 2;
constexpr int kHangUpStatus = 128 + 1;

constexpr wchar_t kSessionWindowClass[] = L"VarkelSessionWatch";

std::atomic<int> requestedStatus{0};
std::atomic<bool> watching{false};  // a TStopSignals exists
HANDLE wakeUp = nullptr;            // manual-reset: set by a request, reset by Acknowledge

void Request(int status) {
  int none = 0;
  requestedStatus.compare_exchange_strong(none, status);  // a later request keeps the first one's status
  if (wakeUp != nullptr) SetEvent(wakeUp);
}

LRESULT CALLBACK SessionWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_QUERYENDSESSION:
      if (watching) {
        ShutdownBlockReasonCreate(window, L"Stopping the run after its current row.");
        Request(kHangUpStatus);
      }
      return TRUE;
    case WM_ENDSESSION:
      // The process ends when this returns: the run stops after its row and exits by itself
      // first, or the system ends it after its timeout.
      if (wParam && watching) Sleep(INFINITE);
      ShutdownBlockReasonDestroy(window);
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

DWORD WINAPI WatchSession(void*) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = SessionWindowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kSessionWindowClass;
  RegisterClassW(&windowClass);
  // A top-level window (never shown): message-only windows hear no broadcasts.
  if (CreateWindowExW(0, kSessionWindowClass, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, windowClass.hInstance,
                      nullptr) == nullptr)
    return 0;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}

// The hidden window and its message loop, once per process, on a system thread of its own
// (it allocates nothing through the program's memory manager); it ends with the process.
void StartSessionWatch() {
  static std::once_flag started;
  std::call_once(started, [] {
    const HANDLE thread = CreateThread(nullptr, 0, WatchSession, nullptr, 0, nullptr);
    if (thread != nullptr) CloseHandle(thread);
  });
}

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
  Request(status);
  if (status == kHangUpStatus) Sleep(INFINITE);
  return TRUE;
}

}  // namespace

TStopSignals::TStopSignals() {
  requestedStatus = 0;
  if (wakeUp == nullptr) wakeUp = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  watching = true;
  StartSessionWatch();
}

TStopSignals::~TStopSignals() {
  watching = false;
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

bool TStopSignals::Requested() { return requestedStatus != 0; }

int TStopSignals::ExitStatus() { return requestedStatus; }

void TStopSignals::Clear() { requestedStatus = 0; }

std::intptr_t TStopSignals::WakeUpHandle() const { return reinterpret_cast<std::intptr_t>(wakeUp); }

void TStopSignals::Acknowledge() const {
  if (wakeUp != nullptr) ResetEvent(wakeUp);
}
