#pragma once
// Test helper: a console whose streams are strings, whose terminal and width a test sets, and
// whose clock moves only when the test says (or by a fixed step at each look).

#include <chrono>
#include <sstream>
#include <string>

#include "cli/common/console.h"

namespace cli_testing {

class TTestConsole {
 public:
  // terminal: standard output is a terminal of the given width.
  explicit TTestConsole(bool terminal = false, int columns = 80);
  TTestConsole(const TTestConsole&) = delete;
  TTestConsole& operator=(const TTestConsole&) = delete;

  std::string Out() const { return out_.str(); }
  std::string Err() const { return err_.str(); }

  std::ostringstream out_, err_;
  std::string written;  // bytes written to standard output as they are
  int columns;
  TConsole::TClock::time_point time{};  // what the clock shows
  std::chrono::milliseconds step{0};    // added to the time at each look at the clock
  TConsole console;
};

}  // namespace cli_testing
