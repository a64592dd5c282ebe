// Status lines on a terminal and on a pipe, and the width of the texts they fit.

#include "cli/common/status_lines.h"

#include <gtest/gtest.h>

#include "cli/common/display_width.h"
#include "cli/common/run_report.h"
#include "cli/test_support/test_console.h"

namespace {

using cli_testing::TTestConsole;
using namespace std::chrono_literals;

TEST(StatusLines, OnAPipeEachStageOfAnItemIsOneLine) {
  TTestConsole console(false);
  {
    TStatusLines lines(console.console, false);
    lines.Show("a", "load", "a: load");
    lines.Show("a", "draw", "a: draw 1%");
    lines.Show("a", "draw", "a: draw 2%");
    lines.Show("b", "draw", "b: draw 1%");
  }
  EXPECT_EQ(console.Out(), "a: load\na: draw 1%\nb: draw 1%\n");
}

TEST(StatusLines, OnATerminalALineIsRedrawnAtMostTenTimesASecondAndEndsWithItsLastText) {
  TTestConsole console(true);
  {
    TStatusLines lines(console.console, false);
    lines.Show("a", "draw", "a 0");  // drawn at 0 ms
    console.time += 50ms;
    lines.Show("a", "draw", "a 1");  // 50 ms later: waits
    console.time += 40ms;
    lines.Show("a", "draw", "a 2");  // 90 ms: waits
    console.time += 10ms;
    lines.Show("a", "draw", "a 3");  // 100 ms: drawn
    lines.Show("a", "save", "a S");  // a new stage: drawn at once
    lines.Show("a", "save", "a T");  // waits, drawn when the item ends
    lines.Show("b", "draw", "b 0");
  }
  EXPECT_EQ(console.Out(), "\ra 0\033[K\ra 3\033[K\ra S\033[K\ra T\033[K\n\rb 0\033[K\n");
}

TEST(StatusLines, NeverWiderThanTheTerminalAndQuietShowsNothing) {
  TTestConsole console(true, 10);
  {
    TStatusLines lines(console.console, false);
    lines.Show("a", "", "通常: 50% /maps/MAP29361206-2.BMP");  // 9 columns fit: "通常: 50%"
    console.columns = 4;
    lines.Show("b", "", "abcdef");
  }
  EXPECT_EQ(console.Out(), "\r通常: 50%\033[K\n\rabc\033[K\n");
  TTestConsole quiet(true);
  {
    TStatusLines lines(quiet.console, true);
    lines.Show("a", "", "text");
  }
  EXPECT_EQ(quiet.Out(), "");
}

TEST(DisplayWidth, WideCharactersTakeTwoColumnsAndAreNeverCut) {
  EXPECT_EQ(DisplayWidth("abc"), 3);
  EXPECT_EQ(DisplayWidth("通常"), 4);
  EXPECT_EQ(DisplayWidth("Ｘ線"), 4);
  EXPECT_EQ(DisplayWidth("ｱｲ"), 2);  // half-width katakana
  EXPECT_EQ(FitToColumns("a通常", 4), "a通");
  EXPECT_EQ(FitToColumns("a通常", 2), "a");
  EXPECT_EQ(FitToColumns("\xE9\x80", 5), "\xE9\x80");  // a cut sequence: one column per byte
}

TEST(RunReport, LinesThenTheClosingWordsWithTheTimeTaken) {
  TTestConsole console;
  TRunReport report(console.console);
  report.Add("written", "/m/MAP0-X1.BMP");
  report.Add("backed up", "/m/MAP3-X1.BMP as /m/MAP3-X1.OLD");
  console.time += 1450ms;
  std::ostringstream out;
  report.Print(out, CountOf(1, "map") + " made");
  EXPECT_EQ(out.str(),
            "written        /m/MAP0-X1.BMP\n"
            "backed up      /m/MAP3-X1.BMP as /m/MAP3-X1.OLD\n"
            "1 map made in 1.4 s\n");
  EXPECT_EQ(CountOf(2, "target"), "2 targets");
}

}  // namespace
