// Stop requests on POSIX: SIGINT, SIGTERM and SIGHUP. The handler stores the signal's number
// and writes one byte into a pipe (both async-signal-safe), so that an event loop can notice
// the request without polling.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/os/stop_signals.h"

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

volatile std::sig_atomic_t requestedSignal = 0;
int wakeUp[2] = {-1, -1};
struct sigaction previous[kSignalCount];

void OnStopSignal(int signal) {
  const int savedErrno = errno;
  if (requestedSignal == 0) requestedSignal = signal;
  if (wakeUp[1] >= 0) {
    const char byte = 1;
    (void)!::write(wakeUp[1], &byte, 1);  // a full pipe already says enough
  }
  errno = savedErrno;
}

}  // namespace

TStopSignals::TStopSignals() {
  requestedSignal = 0;
  if (wakeUp[0] < 0 && ::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) wakeUp[0] = wakeUp[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART needed: the file streams repeat a transfer that a signal interrupted.
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &previous[i]);
}

TStopSignals::~TStopSignals() {
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

bool TStopSignals::Requested() { return requestedSignal != 0; }

int TStopSignals::ExitStatus() { return requestedSignal == 0 ? 0 : 128 + requestedSignal; }

void TStopSignals::Clear() { requestedSignal = 0; }

std::intptr_t TStopSignals::WakeUpHandle() const { return wakeUp[0]; }

void TStopSignals::Acknowledge() const {
  char bytes[64];
  if (wakeUp[0] < 0) return;
  while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
  }
}
