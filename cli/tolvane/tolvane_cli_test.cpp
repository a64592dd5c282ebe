// Runs the tolvane-cli program on small files made here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bigbitmap/test_support/bmp_test_builder.h"
#include "cli/test_support/program_run.h"
#include "gridtool/test_support/test_maps.h"
#include "halfmap/half_map_names.h"
#include "halfmap/test_support/test_maps.h"
#include "platform/os/file_system.h"
#include "platform/os/utf8_path.h"
#include "platform/test_support/temp_folder.h"
#include "version.h"

using namespace bmp_test;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

namespace {

struct RunResult {
  int status = -1;
  std::string output;  // standard output, then standard error
};

RunResult RunCli(const std::vector<std::string>& arguments) {
  const cli_testing::TProgramRun run = cli_testing::RunProgram(TOLVANE_CLI, arguments);
  return {run.exitCode, run.out + run.err};
}

// A map folder named in any language, or deeper than 300 characters, works with every command:
// the names reach the programs whole (UTF-16 on Windows, not the ANSI code page) and every file
// call takes them as they are (on Windows in the extended-length form, which a default PC needs
// past 260 characters; Wine has no such limit, so this shows that every call takes that form).
TEST(TolvaneCli, FolderNamesInAnyLanguageAndLongPaths) {
  TempFolder root;
  std::string deep;  // five folders of 60 letters, then "maps"
  for (const char letter : {'d', 'e', 'f', 'g', 'h'}) {
    deep.append(60, letter);
    deep += kPathDelim;
  }
  deep += "maps";
  for (const std::string& name :
       {std::string("maps"), std::string("José"), std::string("マップ"), std::string("地図 \xF0\x9F\x97\xBA"), deep}) {
    SCOPED_TRACE(name);
    const std::string folder = root.File(name);
    std::filesystem::create_directories(Utf8Path(folder));
    WriteBytes(folder + kPathDelim + "MAP2097782-1.BMP", MakeMapFile(128, 128, RowStyle::Padded));
    halfmap_testing::WriteMap(HalfMapSourceName(folder, "NS"), 12, 5);
    const std::string target = folder + kPathDelim + "MAP4-X1.BMP";

    const cli_testing::TProgramRun plan =
        cli_testing::RunProgram(TOLVANE_CLI, {"grid", "--folder", folder, "--dry-run"});
    EXPECT_EQ(plan.exitCode, 0) << plan.err;
    EXPECT_NE(plan.out.find(target), std::string::npos) << plan.out;
    EXPECT_FALSE(FileExists(target));

    const cli_testing::TProgramRun grid = cli_testing::RunProgram(TOLVANE_CLI, {"grid", "--folder", folder});
    EXPECT_EQ(grid.exitCode, 0) << grid.err;
    EXPECT_NE(grid.out.find(target), std::string::npos) << grid.out;
    EXPECT_TRUE(FileExists(target));

    // Replaced with its backup kept, then the backup put back.
    const testing_support::Bytes first = ReadBytes(target);
    const cli_testing::TProgramRun again =
        cli_testing::RunProgram(TOLVANE_CLI, {"grid", "--folder", folder, "--dy", "1"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(ReadBytes(folder + kPathDelim + "MAP4-X1.OLD"), first);
    const cli_testing::TProgramRun restore = cli_testing::RunProgram(TOLVANE_CLI, {"restore", "--folder", folder});
    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_NE(restore.out.find(target), std::string::npos) << restore.out;
    EXPECT_EQ(ReadBytes(target), first);

    const cli_testing::TProgramRun half = cli_testing::RunProgram(BREVIK_CLI, {"--folder", folder});
    EXPECT_EQ(half.exitCode, 0) << half.err;
    EXPECT_NE(half.out.find(HalfMapTargetName(folder, "NS")), std::string::npos) << half.out;
    EXPECT_TRUE(FileExists(HalfMapTargetName(folder, "NS")));
  }
}

TEST(TolvaneCli, ConvertWritesAnUncompressedBottomUpFileWithTheSamePixels) {
  TempFolder folder;
  // Top-down run-length file, 3 x 2: top row 1 1 1, bottom row 2 2 0.
  WriteBytes(folder.File("in.bmp"), BuildBmp({.width = 3,
                                              .height = -2,
                                              .compression = 1,
                                              .clrUsed = 4,
                                              .colors = RampColors(4),
                                              .pixels = {3, 1, 0, 0, 2, 2, 0, 1}}));
  const RunResult result = RunCli({"convert", folder.File("in.bmp"), folder.File("out.bmp")});
  EXPECT_EQ(result.status, 0) << result.output;
  Bytes expected =
      BuildBmp({.width = 3, .height = 2, .clrUsed = 4, .colors = RampColors(4), .pixels = {2, 2, 0, 0, 1, 1, 1, 0}});
  std::fill(expected.begin() + 14 + 24, expected.begin() + 14 + 32, 0);  // resolution is written as 0
  EXPECT_EQ(ReadBytes(folder.File("out.bmp")), expected);
}

TEST(TolvaneCli, InfoDescribesTheLoadedImage) {
  TempFolder folder;
  WriteBytes(folder.File("map.bmp"),
             BuildBmp({.width = 65000, .height = 300, .colors = RampColors(256), .pixels = Bytes(65000 * 300)}));
  const RunResult result = RunCli({"info", folder.File("map.bmp")});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.output.find("width: 65000\nheight: 300\npixel format: 8 bits\nbands: 3 (129, 129, 42 rows)\n"
                               "colours: 256\n"),
            std::string::npos)
      << result.output;
}

TEST(TolvaneCli, InfoDescribesAnEightBitBitmapStoredTopDown) {
  TempFolder folder;
  WriteBytes(folder.File("down.bmp"),
             BuildBmp({.width = 4, .height = -3, .colors = RampColors(256), .pixels = Bytes(12)}));
  const RunResult result = RunCli({"info", folder.File("down.bmp")});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("row layout: its width or height lies outside the map layout"), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("width: 4\nheight: 3\n"), std::string::npos) << result.output;
}

TEST(TolvaneCli, FailuresExitWithOneUsageErrorsWithTwo) {
  TempFolder folder;
  WriteBytes(folder.File("bad.bmp"), Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  WriteBytes(folder.File("keep.bmp"), Bytes{1, 2, 3});
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  for (const Case& c :
       {Case{{"convert", folder.File("bad.bmp"), folder.File("keep.bmp")},
             1,
             "tolvane-cli: convert: \"" + folder.File("bad.bmp") + "\": LoadDIBFromStream: File type is invalid"},
        Case{{"info", folder.File("missing.bmp")}, 1, "missing.bmp"},
        Case{{"convert", folder.File("bad.bmp")}, 2, "OUT is required\nTry 'tolvane-cli convert --help'."},
        Case{{"frobnicate"}, 2, "unknown command 'frobnicate'"}, Case{{}, 2, "a command is needed"}}) {
    const RunResult result = RunCli(c.arguments);
    EXPECT_EQ(result.status, c.status) << (c.arguments.empty() ? "" : c.arguments[0]);
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
  EXPECT_EQ(ReadBytes(folder.File("keep.bmp")), (Bytes{1, 2, 3}));
}

// A file under a bitmap's name that is no bitmap at all is named for what it is, by every
// command that reads one, after the message of the reader or the repair; nothing is written.
TEST(TolvaneCli, AFileThatIsNoBitmapIsNamedForWhatItIs) {
  struct TKind {
    Bytes bytes;
    std::string words;
  };
  Bytes png(3000, 0);
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::copy(signature.begin(), signature.end(), png.begin());
  const std::string notes = "These are the maps of my shard.\r\n";
  const TKind kinds[] = {
      {Bytes(notes.begin(), notes.end()), "is not a BMP file but text"},
      {png, "is not a BMP file but a PNG picture"},
      {Bytes{7, 0, 0, 200, 1, 2}, "is not a BMP file: at 6 bytes it is too short for a bitmap's headers (54 bytes)"},
      {Bytes(5000, 0xEE), "is not a BMP file (it does not begin with \"BM\")"},
  };
  for (const TKind& kind : kinds) {
    SCOPED_TRACE(kind.words);
    TempFolder folder;
    const std::string map = folder.File("MAP2097782-1.BMP");
    WriteBytes(map, kind.bytes);
    const std::vector<std::vector<std::string>> commands = {
        {"info", map},
        {"convert", map, folder.File("out.bmp")},
        {"preview", map, folder.File("look.bmp"), "--width", "10"},
        {"grid", "--folder", folder.Path()},
    };
    for (const auto& command : commands) {
      SCOPED_TRACE(command[0]);
      const RunResult result = RunCli(command);
      EXPECT_EQ(result.status, 1);
      const std::size_t start = result.output.find("tolvane-cli: ");
      ASSERT_NE(start, std::string::npos) << result.output;
      const std::string error = result.output.substr(start, result.output.find('\n', start) - start);
      EXPECT_TRUE(error.ends_with(kind.words)) << error;
      EXPECT_EQ(error.find("bits per pixel"), std::string::npos) << error;
      EXPECT_EQ(testing_support::ListFolder(folder.Path()), std::vector<std::string>{"MAP2097782-1.BMP"});
    }
  }
}

TEST(TolvaneCli, HelpAndVersion) {
  const RunResult help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command :
       {"\n  grid ", "\n  restore ", "\n  convert ", "\n  info ", "\n  preview ", "\n  sample-maps "})
    EXPECT_NE(help.output.find(command), std::string::npos) << command << help.output;
  const RunResult version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "tolvane-cli " VARKEL_VERSION "\n");
}

}  // namespace
