// A console of its own on Windows: GetConsoleProcessList counts the processes attached to the
// console, GetConsoleMode tells a console handle from a pipe or a file; ReadConsoleW reads a
// typed line as UTF-16, ReadConsoleInputW the keys one by one.

#include <string>

#include "platform/os/own_console.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"

namespace {

bool IsConsole(DWORD standard) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(standard), &mode) != 0;
}

}  // namespace

bool StartedInOwnConsole() {
  DWORD processes[2];
  const DWORD count = GetConsoleProcessList(processes, 2);
  return IsOwnConsole(static_cast<int>(count), IsConsole(STD_INPUT_HANDLE), IsConsole(STD_OUTPUT_HANDLE));
}

std::optional<std::string> ReadInputLine() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  std::wstring line;
  wchar_t buffer[256];
  for (;;) {
    DWORD read = 0;
    if (!ReadConsoleW(input, buffer, 256, &read, nullptr) || read == 0) {
      if (line.empty()) return std::nullopt;
      break;
    }
    line.append(buffer, read);
    if (line.back() == L'\n') break;
  }
  while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
  return Utf8Text(line);
}

void WaitForKeyPress() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  for (;;) {
    INPUT_RECORD record{};
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return;
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
    // Shift, Ctrl and Alt alone are no key press of their own.
    const WORD key = record.Event.KeyEvent.wVirtualKeyCode;
    if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU) return;
  }
}
