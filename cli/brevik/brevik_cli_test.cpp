#include "cli/brevik/brevik_cli.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <sstream>

#include "cli/test_support/program_run.h"
#include "cli/test_support/test_console.h"
#include "halfmap/force_break.h"
#include "halfmap/half_map_names.h"
#include "halfmap/repair_texts.h"
#include "halfmap/test_support/test_maps.h"
#include "platform/os/file_system.h"
#include "platform/os/stop_signals.h"
#include "platform/os/ui_language.h"
#include "platform/test_support/faulty_folder.h"
#include "platform/test_support/system_traits.h"
#include "platform/test_support/temp_folder.h"
#include "platform/test_support/ui_language_scope.h"
#include "version.h"

namespace {

using halfmap_testing::Bytes;
using halfmap_testing::MakeMapBytes;
using halfmap_testing::WriteMap;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

using cli_testing::RunProgram;
using TCommandResult = cli_testing::TProgramRun;

TCommandResult RunCli(const std::vector<std::string>& arguments) { return RunProgram(BREVIK_CLI_PATH, arguments); }

TEST(BrevikCli, MakesTheHalfScaleMapsOfTheGivenFolderAndSaysFinishedInTheLanguageChosen) {
  // Without --lang the program speaks the system's language, which it reads as this test does.
  const struct {
    std::vector<std::string> language;
    TUiLanguage shown;
  } cases[] = {
      {{"--lang", "ja"}, TUiLanguage::Japanese},
      {{"--lang=en"}, TUiLanguage::English},
      {{}, SystemUiLanguage()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UiLanguageName(c.shown));
    TempFolder folder;
    WriteMap(HalfMapSourceName(folder.Path(), "NS"), 12, 5);
    WriteMap(HalfMapSourceName(folder.Path(), "X"), 362, 8);
    std::vector<std::string> arguments{"--folder", folder.Path()};
    arguments.insert(arguments.end(), c.language.begin(), c.language.end());
    const TCommandResult r = RunCli(arguments);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // No terminal: one line per map type, named by the window's row label, then what was written.
    const TRepairTexts& texts = RepairTexts(c.shown);
    const std::string ns = HalfMapTargetName(folder.Path(), "NS"), x = HalfMapTargetName(folder.Path(), "X");
    EXPECT_EQ(r.out.substr(0, r.out.rfind(" in ")),
              texts.RowLabels[1].Caption + (": " + ns) + "\n" + texts.RowLabels[2].Caption + ": " + x + "\n" +
                  texts.DoneStatus + "\nwritten        " + ns + "\nwritten        " + x + "\n2 maps made");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadBytes(HalfMapTargetName(folder.Path(), "NS")).size(), 1094u);
    EXPECT_EQ(ReadBytes(HalfMapTargetName(folder.Path(), "X")).size(), 1078u + 184u * 4u);
    EXPECT_FALSE(FileExists(HalfMapTargetName(folder.Path(), "")));
  }
  // The words of both tables, as the window shows them.
  EXPECT_STREQ(RepairTexts(TUiLanguage::Japanese).RowLabels[1].Caption, "固定物無し");
  EXPECT_STREQ(RepairTexts(TUiLanguage::Japanese).DoneStatus, "終了");
  EXPECT_STREQ(RepairTexts(TUiLanguage::English).RowLabels[2].Caption, "X-ray");
  EXPECT_STREQ(RepairTexts(TUiLanguage::English).DoneStatus, "Finished");
}

TEST(BrevikCli, WorksInItsOwnFolderByDefault) {
  TempFolder folder;
  const std::string program = folder.File(std::filesystem::path(BREVIK_CLI_PATH).filename().string());
  std::filesystem::copy_file(BREVIK_CLI_PATH, program);
  WriteMap(HalfMapSourceName(folder.Path(), ""), 12, 5);
  const TCommandResult r = RunProgram(program, {});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(FileExists(HalfMapTargetName(folder.Path(), "")));
}

TEST(BrevikCli, FailuresGiveTheirTextAndExitCodeOne) {
  TempFolder empty;
  for (const auto& [language, noMap] : {std::pair{"ja", "x1 MAPが見つかりません"}, {"en", "No x1 map found"}}) {
    const TCommandResult r = RunCli({"--folder=" + empty.Path(), "--lang", language});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "brevik-cli: " + std::string(noMap) +
                         ": none of MAP29361206-1.BMP, MAP29361206-NS1.BMP, "
                         "MAP29361206-X1.BMP is in \"" +
                         empty.Path() + "\" (name the map folder with --folder DIR)\n");
  }

  // The failure texts of a run are English in both languages.
  TempFolder shortMap;
  Bytes cut = MakeMapBytes(12, 5);
  cut.resize(1100);
  WriteBytes(HalfMapSourceName(shortMap.Path(), ""), cut);
  WriteMap(HalfMapSourceName(shortMap.Path(), "X"), 12, 5);
  const TCommandResult r = RunCli({"--folder", shortMap.Path(), "--lang", "ja"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "brevik-cli: read file error: Cannot read \"" + HalfMapSourceName(shortMap.Path(), "") +
                       "\". The file ends after 1100 bytes.\n");
  EXPECT_EQ(r.out.find("written"), std::string::npos) << r.out;
  EXPECT_FALSE(FileExists(HalfMapTargetName(shortMap.Path(), "X")));  // the rows after a failure are skipped
}

// A map that a nearly full disk cannot hold: the failure names the full disk in the system's own
// words (on Windows the message of its own error number, which strerror would misread).
TEST(BrevikCli, AFullDiskIsNamedInTheSystemsWords) {
  testing_support::FaultyFolder folder(testing_support::FolderFault::FullDisk);
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  WriteMap(HalfMapSourceName(folder.Path(), ""), 256, 256);  // a half-scale map of 17462 bytes
  folder.Break(8192);
  const TCommandResult r = RunCli({"--folder", folder.Path()});
  folder.Mend();
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find(folder.ExpectedReason()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(HalfMapTargetName(folder.Path(), "")), std::string::npos) << r.err;
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"MAP29361206-1.BMP"});
}

// A full-scale map that is no bitmap at all: the failure's text, then the file named for what it is.
TEST(BrevikCli, AMapThatIsNoBitmapIsNamedForWhatItIs) {
  TempFolder folder;
  const std::string notes = "copy the maps here\n";
  WriteBytes(HalfMapSourceName(folder.Path(), ""), Bytes(notes.begin(), notes.end()));
  const TCommandResult r = RunCli({"--folder", folder.Path(), "--lang", "en"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "brevik-cli: read file error: \"" + HalfMapSourceName(folder.Path(), "") +
                       "\" is not a BMP file but text\n");
  EXPECT_FALSE(FileExists(HalfMapTargetName(folder.Path(), "")));
}

TEST(BrevikCli, HelpVersionAndWrongArguments) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string outPart;
    std::string errPart;
  };
  const Case cases[] = {
      {{"--version"}, 0, "brevik-cli " VARKEL_VERSION "\n", ""},
      {{"--help"}, 0, "--folder DIR", ""},
      {{"--frobnicate"}, 2, "", "brevik-cli: unknown option '--frobnicate'\nTry 'brevik-cli --help'.\n"},
      {{"--folder"}, 2, "", "--folder"},
      {{"extra"}, 2, "", "unexpected argument 'extra'"},
      // Worded as tolvane-cli words it.
      {{"--folder", "/nonexistent/varkel"},
       2,
       "",
       "--folder: /nonexistent/varkel: " + testing_support::MissingPathReason()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    const TCommandResult r = RunCli(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE(r.out.find(c.outPart), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
  }
}

TEST(BrevikCli, CtrlCBreaksTheRunWithExitCode130AndKeepsTheOldTarget) {
  // A break is told apart from a failure in either language.
  for (const auto& [language, broken] :
       {std::pair{TUiLanguage::Japanese, "中断しました"}, {TUiLanguage::English, "Stopped"}}) {
    const testing_support::TUiLanguageScope chosen(language);
    TempFolder folder;
    WriteMap(HalfMapSourceName(folder.Path(), ""), 12, 6);
    WriteBytes(HalfMapTargetName(folder.Path(), ""), {1, 2, 3});
    const std::vector<std::string> before = testing_support::ListFolder(folder.Path());
    int code = 0;
    cli_testing::TTestConsole console;
    {
      const TStopSignals stopSignals;
      int checks = 0;
      code = RunBrevikCli(folder.Path(), {}, console.console, [&] {
        if (++checks == 3) raise(SIGINT);  // Ctrl-C arrives during the second row
        CheckStopSignals();
      });
    }
    EXPECT_EQ(code, 130);
    EXPECT_EQ(console.Err(), "brevik-cli: " + std::string(broken) + "\n");
    EXPECT_EQ(console.Out().find("written"), std::string::npos) << console.Out();
    EXPECT_EQ(ReadBytes(HalfMapTargetName(folder.Path(), "")), (Bytes{1, 2, 3}));
    EXPECT_EQ(testing_support::ListFolder(folder.Path()), before);
  }
}

TEST(BrevikCli, TerminalShowsOneProgressLinePerMapTypeRedrawnAtMostTenTimesASecond) {
  TempFolder folder;
  WriteMap(HalfMapSourceName(folder.Path(), ""), 12, 8);
  WriteMap(HalfMapSourceName(folder.Path(), "X"), 12, 8);
  const std::string normal = HalfMapTargetName(folder.Path(), ""), xray = HalfMapTargetName(folder.Path(), "X");
  cli_testing::TTestConsole console(true, 200);
  console.step = std::chrono::milliseconds(60);  // each look at the clock: 60 ms later
  EXPECT_EQ(RunBrevikCli(folder.Path(), {}, console.console, [] {}), 0);
  // 25% comes 60 ms after the first draw and waits; 50% is drawn, 75% waits for 100% which
  // ends the line.
  const std::string out = console.Out();
  EXPECT_EQ(out.substr(0, out.find("written")),
            "\r通常: " + normal + "\033[K\r通常: 50% " + normal + "\033[K\r通常: 100% " + normal +
                "\033[K\n"
                "\rＸ線: " +
                xray + "\033[K\rＸ線: 50% " + xray + "\033[K\rＸ線: 100% " + xray + "\033[K\n終了\n");
}

TEST(BrevikCli, DryRunListsThePlanAndTouchesNothing) {
  TempFolder folder;
  WriteMap(HalfMapSourceName(folder.Path(), ""), 12, 8);
  WriteMap(HalfMapSourceName(folder.Path(), "X"), 12, 8);
  WriteBytes(HalfMapTargetName(folder.Path(), "X"), {1, 2, 3});
  const std::vector<std::string> before = testing_support::ListFolder(folder.Path());
  cli_testing::TTestConsole console;
  EXPECT_EQ(RunBrevikCliProgram({"--folder=" + folder.Path(), "--dry-run"}, console.console), 0) << console.Err();
  EXPECT_EQ(console.Out(), "would read     " + HalfMapSourceName(folder.Path(), "") +
                               " (left as it is)\n"
                               "would write    " +
                               HalfMapTargetName(folder.Path(), "") +
                               "\n"
                               "would read     " +
                               HalfMapSourceName(folder.Path(), "X") +
                               " (left as it is)\n"
                               "would write    " +
                               HalfMapTargetName(folder.Path(), "X") +
                               " (replacing the one there)\n"
                               "dry run: 2 maps would be made; nothing was changed\n");
  EXPECT_EQ(testing_support::ListFolder(folder.Path()), before);
  EXPECT_EQ(ReadBytes(HalfMapTargetName(folder.Path(), "X")), (Bytes{1, 2, 3}));

  cli_testing::TTestConsole quiet;
  EXPECT_EQ(RunBrevikCliProgram({"--folder", folder.Path(), "-q"}, quiet.console), 0);
  EXPECT_EQ(quiet.Out(), "");
  EXPECT_NE(ReadBytes(HalfMapTargetName(folder.Path(), "X")), (Bytes{1, 2, 3}));
}

}  // namespace

namespace {

// Started in a window of its own (a double-click on brevik-cli.exe in the map folder), the
// program says what it is about to make and asks; Enter or y goes on, anything else changes
// nothing; with no map there it shows its usage. The window waits for a key at the end.
TEST(BrevikCli, InAWindowOfItsOwnItAsksBeforeItMakesTheMapsAndWaitsForAKeyAtTheEnd) {
  struct Case {
    const char* what;
    bool withMap;
    std::vector<std::string> args, answers;
    int status;
    bool made;
    std::string said;  // a part of what it prints
  };
  const Case cases[] = {
      {"Enter", true, {}, {""}, 0, true, "終了"},
      {"y", true, {}, {"y"}, 0, true, "終了"},
      {"n", true, {}, {"n"}, 0, false, "Nothing was changed."},
      {"input closed", true, {}, {}, 0, false, "Nothing was changed."},
      {"dry run: nothing to ask", true, {"--dry-run"}, {}, 0, false, "dry run: 1 map would be made"},
      {"no map: the usage", false, {}, {}, 1, false, "Usage: brevik-cli [--folder DIR]"},
      {"a folder dropped onto it: the usage", true, {"C:\\UOAM"}, {}, 2, false, "Usage: brevik-cli [--folder DIR]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    if (c.withMap) WriteMap(HalfMapSourceName(folder.Path(), ""), 12, 6);
    WriteBytes(HalfMapTargetName(folder.Path(), ""), {1, 2, 3});
    cli_testing::TTestConsole console(false, 80, true);
    console.answers = c.answers;
    std::vector<std::string> args{"--folder", folder.Path(), "--lang", "ja"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(RunBrevikCliProgram(args, console.console), c.status) << console.Err();
    const std::string out = console.Out();
    EXPECT_NE(out.find(c.said), std::string::npos) << out;
    EXPECT_EQ(ReadBytes(HalfMapTargetName(folder.Path(), "")) != (Bytes{1, 2, 3}), c.made);
    const bool asked = c.withMap && c.args.empty();
    EXPECT_EQ(out.find("In the folder \"" + folder.Path() +
                       "\" it is about to\n  make MAP29361206-2.BMP from MAP29361206-1.BMP, replacing the one there "
                       "(no backup is kept)\nGo on?") != std::string::npos,
              asked)
        << out;
    EXPECT_EQ(console.keysWaited, 1);
    EXPECT_TRUE(out.ends_with("\nPress a key to close this window.\n")) << out;
  }
}

}  // namespace
