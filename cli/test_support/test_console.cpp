#include "cli/test_support/test_console.h"

namespace cli_testing {

TTestConsole::TTestConsole(bool terminal, int columns, bool ownConsole)
    : columns(columns),
      console{out_,
              err_,
              terminal,
              [this] { return this->columns; },
              [this] {
                time += step;
                return time;
              },
              [this](const void* bytes, std::int64_t count) {
                written.append(static_cast<const char*>(bytes), static_cast<std::size_t>(count));
              },
              ownConsole,
              [this]() -> std::optional<std::string> {
                if (answers.empty()) return std::nullopt;
                std::string answer = answers.front();
                answers.erase(answers.begin());
                return answer;
              },
              [this] { ++keysWaited; }} {}

}  // namespace cli_testing
