#include "cli/brevik/interrupt.h"

#include <signal.h>

#include <csignal>

#include "halfmap/force_break.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

}  // namespace

void InstallInterruptHandler() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

bool InterruptRequested() { return interrupted != 0; }

void ClearInterrupt() { interrupted = 0; }

void CheckInterrupt() {
  if (InterruptRequested()) throw EForceBreak(SBreakText);
}
