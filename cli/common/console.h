#pragma once
// Where a command-line tool talks to its user: standard output and error, whether standard
// output is a terminal (progress redrawn in place) or a pipe (one line per stage), the
// terminal's width, the clock, and in a console of its own the answers typed. Tests hand in
// their own.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

struct TConsole {
  using TClock = std::chrono::steady_clock;

  std::ostream& out;
  std::ostream& err;
  bool terminal = false;                    // out is a terminal
  std::function<int()> columns;             // the terminal's width, asked at each redraw
  std::function<TClock::time_point()> now;  // for the redraw pace and the time a run takes
  // Writes bytes to standard output unchanged (a bitmap written to "-").
  std::function<void(const void* bytes, std::int64_t count)> writeOutput;
  // Windows made the console for this program alone (platform/os/own_console.h): it asks
  // before it changes files and waits for a key before it ends (cli/common/own_console.h).
  bool ownConsole = false;
  std::function<std::optional<std::string>()> readLine;  // a line typed in answer; nothing at the input's end
  std::function<void()> waitForKey;
};

// The program's own standard streams.
TConsole StandardConsole();

// The width that help texts are filled to where standard output is not a terminal.
inline constexpr int kDefaultHelpWidth = 80;
// The terminal's width when standard output is one, else kDefaultHelpWidth.
int HelpWidth(const TConsole& console);
