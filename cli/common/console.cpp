#include "cli/common/console.h"

#include "platform/os/own_console.h"
#include "platform/os/terminal.h"

TConsole StandardConsole() {
  return TConsole{
      TextStream(TStandardStream::Output),
      TextStream(TStandardStream::Error),
      IsTerminal(TStandardStream::Output),
      [] { return TerminalColumns(TStandardStream::Output); },
      [] { return TConsole::TClock::now(); },
      [](const void* bytes, std::int64_t count) {
        TextStream(TStandardStream::Output).flush();
        WriteStandardOutput(bytes, count);
      },
      StartedInOwnConsole(),
      [] { return ReadInputLine(); },
      [] { WaitForKeyPress(); },
  };
}

int HelpWidth(const TConsole& console) {
  return console.terminal && console.columns ? console.columns() : kDefaultHelpWidth;
}
