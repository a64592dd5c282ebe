#pragma once
// Test helper: a console whose streams are strings, whose terminal and width a test sets, and
// whose clock moves only when the test says (or by a fixed step at each look).

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "cli/common/console.h"

namespace cli_testing {

class TTestConsole {
 public:
  // terminal: standard output is a terminal of the given width; ownConsole: a console that
  // Windows made for the program alone.
  explicit TTestConsole(bool terminal = false, int columns = 80, bool ownConsole = false);
  TTestConsole(const TTestConsole&) = delete;
  TTestConsole& operator=(const TTestConsole&) = delete;

  std::string Out() const { return out_.str(); }
  std::string Err() const { return err_.str(); }

  std::ostringstream out_, err_;
  std::string written;  // bytes written to standard output as they are
  int columns;
  TConsole::TClock::time_point time{};  // what the clock shows
  std::chrono::milliseconds step{0};    // added to the time at each look at the clock
  // In a console of its own: the lines typed in answer, one per question (none left: the end of
  // the input), and how often the program waited for a key.
  std::vector<std::string> answers;
  int keysWaited = 0;
  TConsole console;
};

}  // namespace cli_testing
