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

std::size_t WholeUtf8Length(std::string_view text) {
  // Look back over at most three continuation bytes for the start of the last character.
  std::size_t start = text.size();
  for (int back = 0; back < 4 && start > 0; ++back) {
    const auto byte = static_cast<unsigned char>(text[start - 1]);
    --start;
    if ((byte & 0xC0) != 0x80) {
      const std::size_t length = byte < 0x80             ? 1
                                 : (byte & 0xE0) == 0xC0 ? 2
                                 : (byte & 0xF0) == 0xE0 ? 3
                                 : (byte & 0xF8) == 0xF0 ? 4
                                                         : 1;
      return text.size() - start < length ? start : text.size();
    }
  }
  return text.size();  // only continuation bytes: none of them can be completed
}

namespace {

constexpr std::string_view kClearToLineEnd = "\033[K";

}  // namespace

std::vector<TConsoleStep> ConsoleSteps(std::string_view text, bool all, std::size_t& used) {
  std::vector<TConsoleStep> steps;
  std::size_t start = 0;  // of the text not yet in a step
  const auto putText = [&](std::size_t end) {
    if (end > start) steps.push_back({TConsoleStep::TKind::Text, text.substr(start, end - start)});
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r') {
      putText(at);
      steps.push_back({TConsoleStep::TKind::LineStart, {}});
      start = at + 1;
    } else if (text[at] == '\033') {
      const std::string_view rest = text.substr(at);
      if (rest.starts_with(kClearToLineEnd)) {
        putText(at);
        steps.push_back({TConsoleStep::TKind::ClearToLineEnd, {}});
        at += kClearToLineEnd.size() - 1;
        start = at + 1;
      } else if (!all && kClearToLineEnd.starts_with(rest)) {
        putText(at);
        used = at;
        return steps;
      }
    }
  }
  const std::size_t whole = all ? text.size() : start + WholeUtf8Length(text.substr(start));
  putText(whole);
  used = whole;
  return steps;
}
