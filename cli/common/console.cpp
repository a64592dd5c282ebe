#include "cli/common/console.h"

#include <iostream>

#include "platform/os/terminal.h"

TConsole StandardConsole() {
  return TConsole{
      std::cout,
      std::cerr,
      IsTerminal(TStandardStream::Output),
      [] { return TerminalColumns(TStandardStream::Output); },
      [] { return TConsole::TClock::now(); },
      [](const void* bytes, std::int64_t count) {
        std::cout.flush();
        WriteStandardOutput(bytes, count);
      },
  };
}
