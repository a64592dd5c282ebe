#include "cli/tolvane/interrupt.h"

#include <signal.h>

namespace {

volatile sig_atomic_t interrupted = 0;
struct sigaction previous {};

void OnInterrupt(int) { interrupted = 1; }

}  // namespace

TInterruptGuard::TInterruptGuard() {
  interrupted = 0;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous);
}

TInterruptGuard::~TInterruptGuard() { sigaction(SIGINT, &previous, nullptr); }

bool TInterruptGuard::Requested() { return interrupted != 0; }
