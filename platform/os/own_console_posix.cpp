// POSIX starts no program in a console of its own: a terminal always belongs to a shell.

#include <iostream>

#include "platform/os/own_console.h"

bool StartedInOwnConsole() { return false; }

std::optional<std::string> ReadInputLine() {
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void WaitForKeyPress() { ReadInputLine(); }
