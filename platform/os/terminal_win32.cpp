// Standard streams on Windows: a console or not (GetConsoleMode), the console window's width
// (GetConsoleScreenBufferInfo), WriteFile on the standard handle.

#include "platform/os/terminal.h"

#include <algorithm>

#include "platform/os/exceptions.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"

namespace {

constexpr int kDefaultColumns = 80;

HANDLE Handle(TStandardStream stream) {
  return GetStdHandle(stream == TStandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

}  // namespace

bool IsTerminal(TStandardStream stream) {
  DWORD mode = 0;
  return GetConsoleMode(Handle(stream), &mode) != 0;
}

int TerminalColumns(TStandardStream stream) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(Handle(stream), &info)) {
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (columns > 0) return columns;
  }
  const int columns = ColumnsVariable();
  return columns > 0 ? columns : kDefaultColumns;
}

void WriteStandardOutput(const void* bytes, std::int64_t count) {
  const HANDLE output = Handle(TStandardStream::Output);
  const auto* next = static_cast<const char*>(bytes);
  while (count > 0) {
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::int64_t>(count, 1 << 30));
    if (!WriteFile(output, next, want, &put, nullptr)) put = 0;
    if (put == 0) {
      const DWORD error = GetLastError();
      throw EWriteError("Cannot write to standard output. " + SystemErrorText(error != 0 ? error : ERROR_WRITE_FAULT));
    }
    next += put;
    count -= put;
  }
}
