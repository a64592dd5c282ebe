// A command-line program asks before it changes files only where Windows made its console for
// it alone.

#include "platform/os/own_console.h"

#include <gtest/gtest.h>

namespace {

TEST(IsOwnConsole, OnlyAloneInItsConsoleWithInputAndOutputOnIt) {
  struct Case {
    const char* started;
    int processes;
    bool input, output, own;
  };
  const Case cases[] = {
      {"a double-click in Explorer, the Run box, start", 1, true, true, true},
      {"from cmd or PowerShell", 2, true, true, false},
      {"from a batch file run by cmd, run by another cmd", 3, true, true, false},
      {"alone, output to a pipe or a file", 1, true, false, false},
      {"alone, input from a pipe or a file", 1, false, true, false},
      {"alone, neither on the console", 1, false, false, false},
      {"from a shell, output piped", 2, true, false, false},
      {"without a console (a service, a GUI program's child)", 0, false, false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOwnConsole(c.processes, c.input, c.output), c.own) << c.started;
}

}  // namespace
