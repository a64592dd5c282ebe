// In a window of its own a program asks before it changes files: Enter or y goes on, anything
// else changes nothing.

#include "cli/common/own_console.h"

#include <gtest/gtest.h>

#include "cli/test_support/test_console.h"

namespace {

TEST(AskToGoOn, EnterOrYGoesOnAnythingElseChangesNothing) {
  struct Case {
    std::vector<std::string> answers;  // none: the input ends
    bool goOn;
  };
  const Case cases[] = {
      {{""}, true},     {{"y"}, true},   {{"Y"}, true},  {{" y "}, true}, {{"n"}, false}, {{"N"}, false},
      {{"yes"}, false}, {{"no"}, false}, {{"q"}, false}, {{"jy"}, false}, {{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.empty() ? "(end of input)" : "'" + c.answers[0] + "'");
    cli_testing::TTestConsole console(true, 80, true);
    console.answers = c.answers;
    EXPECT_EQ(AskToGoOn(console.console, "brevik-cli", "C:\\UOAM", {"make MAP29361206-2.BMP from MAP29361206-1.BMP"}),
              c.goOn);
    const std::string question =
        "brevik-cli was started in a window of its own, not from a terminal.\nIn the folder \"C:\\UOAM\" it is about "
        "to\n  make MAP29361206-2.BMP from MAP29361206-1.BMP\nGo on? Enter or y goes on; anything else changes "
        "nothing: ";
    EXPECT_EQ(console.Out().substr(0, question.size()), question);
    EXPECT_EQ(console.Out().find("Nothing was changed.\n") != std::string::npos, !c.goOn) << console.Out();
    EXPECT_EQ(console.keysWaited, 0);
  }
}

TEST(WaitBeforeClosing, SaysSoAndWaitsForAKey) {
  cli_testing::TTestConsole console(true, 80, true);
  WaitBeforeClosing(console.console);
  EXPECT_EQ(console.Out(), "\nPress a key to close this window.\n");
  EXPECT_EQ(console.keysWaited, 1);
}

}  // namespace
