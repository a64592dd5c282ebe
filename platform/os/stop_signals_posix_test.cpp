#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include "platform/os/stop_signals.h"

namespace {

bool WakeUpReady(const TStopSignals& stop) {
  pollfd watch{static_cast<int>(stop.WakeUpHandle()), POLLIN, 0};
  return ::poll(&watch, 1, 0) == 1;
}

void (*HandlerOf(int signal))(int) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

void Earlier(int) {}

}  // namespace

// Each stop signal is only recorded, with its exit status, and wakes an event loop; the
// handlers found before come back afterwards.
TEST(StopSignals, RecordTheRequestWakeTheLoopAndRestoreTheHandlers) {
  struct Case {
    int signal;
    int exitStatus;
  };
  for (const Case c : {Case{SIGINT, 130}, Case{SIGTERM, 143}, Case{SIGHUP, 129}}) {
    SCOPED_TRACE(c.signal);
    ::signal(c.signal, Earlier);
    {
      const TStopSignals stop;
      EXPECT_FALSE(TStopSignals::Requested());
      EXPECT_EQ(TStopSignals::ExitStatus(), 0);
      EXPECT_FALSE(WakeUpReady(stop));
      ::raise(c.signal);
      ::raise(SIGINT);  // a later request does not change the first one's status
      EXPECT_TRUE(TStopSignals::Requested());
      EXPECT_EQ(TStopSignals::ExitStatus(), c.exitStatus);
      EXPECT_TRUE(WakeUpReady(stop));
      stop.Acknowledge();
      EXPECT_FALSE(WakeUpReady(stop));
      TStopSignals::Clear();
      EXPECT_FALSE(TStopSignals::Requested());
    }
    EXPECT_EQ(HandlerOf(c.signal), Earlier);
    ::signal(c.signal, SIG_DFL);
  }
}
