#pragma once
// Ctrl-C during a run: the handler only sets a flag; the run looks at it after every row.

// Installs the SIGINT handler and clears the flag; the previous handler comes back on destruction.
class TInterruptGuard {
 public:
  TInterruptGuard();
  ~TInterruptGuard();
  TInterruptGuard(const TInterruptGuard&) = delete;
  TInterruptGuard& operator=(const TInterruptGuard&) = delete;

  static bool Requested();
};
