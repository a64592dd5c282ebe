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
