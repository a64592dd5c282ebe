// Stop requests on Windows: the console's Ctrl-C and Ctrl-Break events reach the handler, are
// only recorded, with their exit status, and set the event an event loop waits on.

#include <gtest/gtest.h>

#include "platform/os/stop_signals.h"
#include "platform/os/windows_api.h"

namespace {

bool WakeUpReady(const TStopSignals& stop) {
  return WaitForSingleObject(reinterpret_cast<HANDLE>(stop.WakeUpHandle()), 0) == WAIT_OBJECT_0;
}

// The handler runs on a thread of the system's; wait until it has been there.
bool WaitForRequest() {
  for (int i = 0; i < 500 && !TStopSignals::Requested(); ++i) Sleep(10);
  return TStopSignals::Requested();
}

}  // namespace

TEST(StopSignalsOnWindows, ConsoleEventsAreRecordedAndWakeTheLoop) {
  if (GetConsoleWindow() == nullptr && !AllocConsole()) GTEST_SKIP() << "no console to send events in";
  for (const DWORD event : {DWORD{CTRL_C_EVENT}, DWORD{CTRL_BREAK_EVENT}}) {
    SCOPED_TRACE(event);
    const TStopSignals stop;
    EXPECT_FALSE(TStopSignals::Requested());
    EXPECT_FALSE(WakeUpReady(stop));
    ASSERT_TRUE(GenerateConsoleCtrlEvent(event, 0));
    ASSERT_TRUE(WaitForRequest());
    EXPECT_EQ(TStopSignals::ExitStatus(), 130);
    EXPECT_TRUE(WakeUpReady(stop));
    stop.Acknowledge();
    EXPECT_FALSE(WakeUpReady(stop));
    TStopSignals::Clear();
    EXPECT_FALSE(TStopSignals::Requested());
  }
}

// A console program that uses user32 hears of a logoff or shutdown through its hidden window:
// the question whether the session may end is a hang-up request, and the answer lets it end.
TEST(StopSignalsOnWindows, SessionEndThroughTheHiddenWindowIsAHangUp) {
  const TStopSignals stop;
  HWND window = nullptr;
  for (int i = 0; i < 500 && window == nullptr; ++i) {
    window = FindWindowW(L"VarkelSessionWatch", nullptr);
    if (window == nullptr) Sleep(10);
  }
  if (window == nullptr) GTEST_SKIP() << "no window could be made here";
  EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  EXPECT_TRUE(TStopSignals::Requested());
  EXPECT_EQ(TStopSignals::ExitStatus(), 129);
  EXPECT_TRUE(WakeUpReady(stop));
  TStopSignals::Clear();
}
