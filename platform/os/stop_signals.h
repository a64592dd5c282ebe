#pragma once
// Requests from outside to stop the program: Ctrl-C, and on POSIX also SIGTERM (kill, timeout,
// a logout) and SIGHUP (a closed terminal); on Windows the console's Ctrl-C, Ctrl-Break and
// close, logoff and shutdown events. While a TStopSignals exists they no longer end the
// process at once: the handler only records the request, and the program stops where it can do
// so cleanly (after the current row), leaving no partial file behind.

#include <cstdint>

class TStopSignals {
 public:
  // Installs the handlers and clears an earlier request; the handlers found before come back
  // with the destructor. One at a time.
  TStopSignals();
  ~TStopSignals();
  TStopSignals(const TStopSignals&) = delete;
  TStopSignals& operator=(const TStopSignals&) = delete;

  // True once a request has arrived.
  static bool Requested();
  // The exit status of a command-line program stopped by the request: 128 + the signal's
  // number (130 for Ctrl-C, 143 for SIGTERM, 129 for SIGHUP; on Windows 130 for Ctrl-C and
  // Ctrl-Break, 129 for a closed console, a logoff or a shutdown); 0 before any request.
  static int ExitStatus();
  // Forgets a request that has been handled.
  static void Clear();

  // For an event loop: a handle that becomes ready when a request arrives (on POSIX the read end
  // of a pipe, which Acknowledge empties again; on Windows an event, which Acknowledge resets).
  std::intptr_t WakeUpHandle() const;
  void Acknowledge() const;
};
