// Text to a console goes out in whole characters: a character that a write cuts in two waits
// for its other half.

#include "platform/os/terminal.h"

#include <gtest/gtest.h>

TEST(WholeUtf8Length, HoldsBackOnlyACharacterCutOffAtTheEnd) {
  struct Case {
    std::string text;
    std::size_t whole;
  };
  for (const Case& c : {Case{"", 0}, Case{"plain", 5}, Case{"Jos\xC3", 3}, Case{"Jos\xC3\xA9", 5},
                        Case{"\xE5\xAE\x8C\xE4\xBA", 3},                    // 完 and the first two bytes of 了
                        Case{"\xE5\xAE\x8C", 3}, Case{"a\xF0\x9F\x97", 1},  // an emoji cut off
                        Case{"a\xF0\x9F\x97\xBA", 5}, Case{"\x80\x80", 2},  // stray bytes pass
                        Case{"a\xFF", 2}}) {
    EXPECT_EQ(WholeUtf8Length(c.text), c.whole) << c.text;
  }
}

// On a Windows console the progress line is redrawn by the console's own calls: the escape
// code never reaches the console, whatever it would make of it.
TEST(ConsoleSteps, TurnReturnsAndClearsIntoTheConsolesOwnCalls) {
  using TKind = TConsoleStep::TKind;
  const TConsoleStep start{TKind::LineStart, {}}, clear{TKind::ClearToLineEnd, {}};
  const auto text = [](std::string_view t) { return TConsoleStep{TKind::Text, t}; };
  struct Case {
    std::string text;
    bool all;
    std::vector<TConsoleStep> steps;
    std::size_t used;
  };
  const Case cases[] = {
      {"plain\n", false, {text("plain\n")}, 6},
      // A progress line redrawn twice, then ended.
      {"\r 徳之島 等倍 : drawing[5%]\033[K\r 徳之島 等倍 : drawing[9%]\033[K\n",
       false,
       {start, text(" 徳之島 等倍 : drawing[5%]"), clear, start, text(" 徳之島 等倍 : drawing[9%]"), clear, text("\n")},
       71},
      {"\033[K\033[K", false, {clear, clear}, 6},
      // A code or a character cut off waits for the rest, unless the text ends there.
      {"\rabc\033[", false, {start, text("abc")}, 4},
      {"\rabc\033", false, {start, text("abc")}, 4},
      {"\rabc\033[", true, {start, text("abc\033[")}, 6},
      {"\r\xE5\xAE\x8C\xE4\xBA", false, {start, text("\xE5\xAE\x8C")}, 4},
      {"\r\xE5\xAE\x8C\xE4\xBA", true, {start, text("\xE5\xAE\x8C\xE4\xBA")}, 6},
      // Any other escape is text, as it was given.
      {"a\033[2Jb", false, {text("a\033[2Jb")}, 6},
  };
  for (const Case& c : cases) {
    std::size_t used = 99;
    EXPECT_EQ(ConsoleSteps(c.text, c.all, used), c.steps) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
  }
}
