#include "cli/brevik/brevik_cli.h"

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "halfmap/force_break.h"
#include "halfmap/half_map_names.h"
#include "halfmap/test_support/test_maps.h"
#include "platform/file_system.h"
#include "platform/stop_signals.h"
#include "platform/test_support/temp_folder.h"
#include "version.h"

namespace {

using halfmap_testing::Bytes;
using halfmap_testing::MakeMapBytes;
using halfmap_testing::WriteMap;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

struct TCommandResult {
  int exitCode = -1;
  std::string out, err;
};

// Runs a program with arguments, its output caught in files of a temporary folder.
TCommandResult RunProgram(const std::string& program, const std::string& arguments) {
  TempFolder outputs;
  const std::string command = "'" + program + "' " + arguments + " >'" + outputs.File("out") + "' 2>'" +
                              outputs.File("err") + "' </dev/null";
  const int status = std::system(command.c_str());
  TCommandResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const Bytes out = ReadBytes(outputs.File("out")), err = ReadBytes(outputs.File("err"));
  result.out.assign(out.begin(), out.end());
  result.err.assign(err.begin(), err.end());
  return result;
}

TCommandResult RunCli(const std::string& arguments) { return RunProgram(BREVIK_CLI_PATH, arguments); }

TEST(BrevikCli, MakesTheHalfScaleMapsOfTheGivenFolderAndSaysFinished) {
  TempFolder folder;
  WriteMap(HalfMapSourceName(folder.Path(), "NS"), 12, 5);
  WriteMap(HalfMapSourceName(folder.Path(), "X"), 362, 8);
  const TCommandResult r = RunCli("--folder '" + folder.Path() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "終了\n");  // no terminal: no progress lines
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadBytes(HalfMapTargetName(folder.Path(), "NS")).size(), 1094u);
  EXPECT_EQ(ReadBytes(HalfMapTargetName(folder.Path(), "X")).size(), 1078u + 184u * 4u);
  EXPECT_FALSE(FileExists(HalfMapTargetName(folder.Path(), "")));
}

TEST(BrevikCli, WorksInItsOwnFolderByDefault) {
  TempFolder folder;
  const std::string program = folder.File("brevik-cli");
  std::filesystem::copy_file(BREVIK_CLI_PATH, program);
  WriteMap(HalfMapSourceName(folder.Path(), ""), 12, 5);
  const TCommandResult r = RunProgram(program, "");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(FileExists(HalfMapTargetName(folder.Path(), "")));
}

TEST(BrevikCli, FailuresGiveTheirTextAndExitCodeOne) {
  TempFolder empty;
  TCommandResult r = RunCli("--folder='" + empty.Path() + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "x1 MAPが見つかりません\n");

  TempFolder shortMap;
  Bytes cut = MakeMapBytes(12, 5);
  cut.resize(1100);
  WriteBytes(HalfMapSourceName(shortMap.Path(), ""), cut);
  WriteMap(HalfMapSourceName(shortMap.Path(), "X"), 12, 5);
  r = RunCli("--folder '" + shortMap.Path() + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "read file error\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(FileExists(HalfMapTargetName(shortMap.Path(), "X")));  // the rows after a failure are skipped
}

TEST(BrevikCli, HelpVersionAndWrongArguments) {
  struct Case {
    const char* arguments;
    int exitCode;
    const char* outPart;
    const char* errPart;
  };
  const Case cases[] = {
      {"--version", 0, "brevik-cli " VARKEL_VERSION "\n", ""},
      {"--help", 0, "--folder DIR", ""},
      {"--frobnicate", 2, "", "unknown argument: --frobnicate"},
      {"--folder", 2, "", "--folder needs a folder"},
      {"--folder /nonexistent/varkel", 2, "", "not a folder: /nonexistent/varkel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const TCommandResult r = RunCli(c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE(r.out.find(c.outPart), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
  }
}

TEST(BrevikCli, CtrlCBreaksTheRunWithExitCode130AndKeepsTheOldTarget) {
  TempFolder folder;
  WriteMap(HalfMapSourceName(folder.Path(), ""), 12, 6);
  WriteBytes(HalfMapTargetName(folder.Path(), ""), {1, 2, 3});
  const std::vector<std::string> before = testing_support::ListFolder(folder.Path());
  int code = 0;
  std::ostringstream out, err;
  {
    const TStopSignals stopSignals;
    int checks = 0;
    code = RunBrevikCli(folder.Path(), false, out, err, [&] {
      if (++checks == 3) raise(SIGINT);  // Ctrl-C arrives during the second row
      CheckStopSignals();
    });
  }
  EXPECT_EQ(code, 130);
  EXPECT_EQ(err.str(), "中断しました\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(ReadBytes(HalfMapTargetName(folder.Path(), "")), (Bytes{1, 2, 3}));
  EXPECT_EQ(testing_support::ListFolder(folder.Path()), before);
}

TEST(BrevikCli, TerminalShowsOneProgressLinePerMapType) {
  TempFolder folder;
  WriteMap(HalfMapSourceName(folder.Path(), ""), 12, 8);
  WriteMap(HalfMapSourceName(folder.Path(), "X"), 12, 8);
  std::ostringstream out, err;
  EXPECT_EQ(RunBrevikCli(folder.Path(), true, out, err, [] {}), 0);
  EXPECT_EQ(out.str(), "\r通常: 25%\r通常: 50%\r通常: 75%\r通常: 100%\n"
                       "\rＸ線: 25%\rＸ線: 50%\rＸ線: 75%\rＸ線: 100%\n終了\n");
}

}  // namespace
