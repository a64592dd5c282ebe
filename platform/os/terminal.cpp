// What the standard streams have in common on every system.

#include "platform/os/terminal.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

// COLUMNS as a positive whole number, or 0.
int ColumnsVariable() {
  const char* text = std::getenv("COLUMNS");
  if (text == nullptr) return 0;
  int columns = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, columns);
  return error == std::errc() && stop == end && columns > 0 ? columns : 0;
}
