// tolvane-cli in a window of its own, run in-process: it asks before a command that changes
// files, shows its usage when given nothing to do, and waits for a key at the end.

#include <gtest/gtest.h>

#include "cli/test_support/test_console.h"
#include "cli/tolvane/commands.h"
#include "gridtool/maps/map_catalogue.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/os/file_system.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;
using cli_testing::TTestConsole;

namespace {

TEST(TolvaneCliInItsOwnWindow, AsksBeforeChangingFilesAndWaitsForAKeyAtTheEnd) {
  struct Case {
    const char* what;
    std::vector<std::string> args, answers;
    int status;
    bool asked, written;
    std::string said;  // a part of what it prints
  };
  const Case cases[] = {
      {"grid, Enter", {"grid"}, {""}, 0, true, true, "1 map made"},
      {"grid, n", {"grid"}, {"n"}, 0, true, false, "Nothing was changed."},
      {"a dry run changes nothing: no question", {"grid", "--dry-run"}, {}, 0, false, false, "dry run"},
      {"info changes nothing", {"info"}, {}, 0, false, false, "row layout:"},
      {"restore, input closed", {"restore"}, {}, 0, true, false, "Nothing was changed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string base = GetBaseMapFileName(folder.Path(), fcTokuno, mtNormal, msFull);
    WriteBytes(base, MakeMapFile(9, 6, RowStyle::Padded));
    std::vector<std::string> args = c.args;
    if (args[0] == "info")
      args.push_back(base);
    else
      args.insert(args.end(), {"--folder", folder.Path()});
    TTestConsole console(false, 80, true);
    console.answers = c.answers;
    EXPECT_EQ(RunTolvaneCli(args, console.console), c.status) << console.Err();
    const std::string out = console.Out();
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
    EXPECT_EQ(out.find("was started in a window of its own, not from a terminal.\nIn the folder \"" + folder.Path() +
                       "\" it is about to\n") != std::string::npos,
              c.asked)
        << out;
    EXPECT_EQ(FileExists(folder.File("MAP4-X1.BMP")), c.written);
    EXPECT_EQ(console.keysWaited, 1);
    EXPECT_TRUE(out.ends_with("\nPress a key to close this window.\n")) << out;
  }
}

// Given nothing to do (a double-click), it shows its usage; a wrong command line (a file
// dropped onto it) its message and then the usage, since nothing can be tried in a window that
// is about to close.
TEST(TolvaneCliInItsOwnWindow, ShowsItsUsageWhenGivenNothingToDo) {
  TTestConsole nothing(false, 80, true);
  EXPECT_EQ(RunTolvaneCli({}, nothing.console), 2);
  EXPECT_TRUE(nothing.Out().starts_with("Usage: tolvane-cli [--lang LANG] COMMAND")) << nothing.Out();
  EXPECT_EQ(nothing.Err(), "");
  EXPECT_EQ(nothing.keysWaited, 1);

  TTestConsole dropped(false, 80, true);
  EXPECT_EQ(RunTolvaneCli({"C:\\UOAM\\MAP0-X1.BMP"}, dropped.console), 2);
  EXPECT_EQ(dropped.Err(), "tolvane-cli: unknown command 'C:\\UOAM\\MAP0-X1.BMP'\n\n");
  EXPECT_TRUE(dropped.Out().starts_with("Usage: tolvane-cli [--lang LANG] COMMAND")) << dropped.Out();

  TTestConsole wrong(false, 80, true);
  EXPECT_EQ(RunTolvaneCli({"grid", "--dy", "9"}, wrong.console), 2);
  EXPECT_EQ(wrong.Err(), "tolvane-cli: --dy: 9 is outside -3..+4 dots\n\n");
  EXPECT_TRUE(wrong.Out().starts_with("Usage: tolvane-cli grid --folder DIR")) << wrong.Out();
  EXPECT_EQ(wrong.keysWaited, 1);
}

}  // namespace
