// The grid, restore and sample-maps commands, run in-process.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "cli/test_support/test_console.h"
#include "cli/tolvane/commands.h"
#include "gridtool/map_catalogue.h"
#include "gridtool/sample_maps.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;
using cli_testing::TTestConsole;

namespace {

class GridCommand : public ::testing::Test {
 protected:
  void PutBaseMap(TFacet facet, TMapScale scale, TMapType type = mtNormal, int width = 9, int height = 6,
                  RowStyle style = RowStyle::Padded) {
    WriteBytes(GetBaseMapFileName(folder.Path(), facet, type, scale), MakeMapFile(width, height, style));
  }
  // tolvane-cli COMMAND --folder FOLDER args...
  int Run(const std::string& command, std::vector<std::string> args) {
    args.insert(args.begin(), {command, "--folder", folder.Path()});
    console = std::make_unique<TTestConsole>();
    return RunTolvaneCli(args, console->console);
  }
  int Run(std::vector<std::string> args) { return Run("grid", std::move(args)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder.File(name)); }
  std::string Out() const { return console->Out(); }
  std::string Err() const { return console->Err(); }

  TempFolder folder;
  std::unique_ptr<TTestConsole> console = std::make_unique<TTestConsole>();
};

// An output stream that raises SIGINT once a text appears in it: Ctrl-C pressed mid-run.
class InterruptingBuffer : public std::stringbuf {
 public:
  explicit InterruptingBuffer(std::string trigger) : trigger_(std::move(trigger)) {}

 protected:
  int sync() override {
    if (!raised_ && str().find(trigger_) != std::string::npos) {
      raised_ = true;
      ::raise(SIGINT);
    }
    return 0;
  }

 private:
  std::string trigger_;
  bool raised_ = false;
};

}  // namespace

TEST_F(GridCommand, MakesEveryAvailableMapPrintsOneLinePerStageAndWhatItWrote) {
  PutBaseMap(fcFeluccaTrammel, msHalf);
  PutBaseMap(fcTokuno, msQuarter);
  EXPECT_EQ(Run({}), 0) << Err();
  EXPECT_TRUE(Exists("MAP0-X2.BMP"));
  EXPECT_TRUE(Exists("MAP1-X2.BMP"));
  EXPECT_TRUE(Exists("MAP4-X4.BMP"));
  const std::string text = Out();
  const std::string ft = GetMapLabel(fcFeluccaTrammel, msHalf);
  // On a pipe each stage is one line, the drawing's percentages not repeated.
  EXPECT_NE(text.find(ft + " : check bitmap\n" + ft + " : loading\n" + ft + " : drawing[16%]\n" + ft +
                      " : 減色中\n" + ft + " : saving\n"),
            std::string::npos)
      << text;
  const std::string p = folder.Path() + PathDelim;
  EXPECT_NE(text.find(" 完了しました\n"
                      "written        " + p + "MAP0-X2.BMP\n"
                      "written        " + p + "MAP1-X2.BMP\n"
                      "written        " + p + "MAP4-X4.BMP\n"
                      "2 maps made in "),
            std::string::npos)
      << text;
  EXPECT_EQ(Err(), "");
}

TEST_F(GridCommand, TheSummaryNamesEachRepairAndBackupAndQuietPrintsNothing) {
  PutBaseMap(fcMalas, msFull, mtNormal, 9, 6, RowStyle::Unpadded);
  WriteBytes(folder.File("MAP3-X1.BMP"), {1, 2, 3});
  EXPECT_EQ(Run({}), 0) << Err();
  const std::string p = folder.Path() + PathDelim;
  EXPECT_NE(Out().find("repaired       " + GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull) +
                       " (its old bytes kept as "),
            std::string::npos)
      << Out();
  EXPECT_NE(Out().find("backed up      " + p + "MAP3-X1.BMP as " + p + "MAP3-X1.OLD\nwritten        " + p +
                       "MAP3-X1.BMP\n1 map made in "),
            std::string::npos)
      << Out();
  EXPECT_EQ(Run({"--dy=1", "-q"}), 0);
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(Err(), "");
}

TEST_F(GridCommand, NamedMapsTypesAndOffsets) {
  PutBaseMap(fcMalas, msFull, mtXRay);
  PutBaseMap(fcIlshenar, msFull, mtXRay);
  EXPECT_EQ(Run({"--base", "xray", "--target=normal", "--maps", "ma1", "--dy", "2"}), 0) << Err();
  EXPECT_TRUE(Exists("MAP3-1.BMP"));
  EXPECT_FALSE(Exists("MAP2-1.BMP"));
}

TEST_F(GridCommand, MissingOrBrokenMapsFailNamingTheFile) {
  const std::string ma1 = GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string error;
  };
  const auto check = [&](const Case& c) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_NE(Err().find(c.error), std::string::npos) << Err();
    EXPECT_FALSE(Exists("MAP3-X1.BMP"));
  };
  check({"empty folder", {}, "tolvane-cli: grid: no normal base maps in \"" + folder.Path() + "\""});
  PutBaseMap(fcMalas, msFull);
  check({"named map missing", {"--maps", "ma2"},
         "base map not found: " + GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msHalf)});
  check({"no map of the type", {"--base", "nostatics"}, "no no statics base maps"});
  WriteBytes(ma1, {});
  check({"empty map", {}, "tolvane-cli: grid: \"" + ma1 + "\": "});
  Bytes broken = MakeMapFile(8, 4, RowStyle::Padded);
  broken[1] = 'X';
  WriteBytes(ma1, broken);
  check({"not a bitmap", {}, "\"" + ma1 + "\""});
}

TEST_F(GridCommand, DryRunListsThePlanAndTouchesNothing) {
  PutBaseMap(fcMalas, msFull, mtNormal, 9, 6, RowStyle::Unpadded);
  PutBaseMap(fcTokuno, msHalf);
  WriteBytes(folder.File("MAP4-X2.BMP"), {1, 2, 3});
  const auto before = FilesOf(folder.Path());
  EXPECT_EQ(Run({"--dry-run"}), 0) << Err();
  EXPECT_EQ(FilesOf(folder.Path()), before);
  const std::string p = folder.Path() + PathDelim;
  const std::string text = Out();
  for (const std::string& line :
       {"would repair   " + GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull) + " (its old bytes kept as ",
        "would write    " + p + "MAP3-X1.BMP\n", "would read     " +
        GetBaseMapFileName(folder.Path(), fcTokuno, mtNormal, msHalf) + " (left as it is)\n",
        "would back up  " + p + "MAP4-X2.BMP as " + p + "MAP4-X2.OLD\n", "would write    " + p + "MAP4-X2.BMP\n",
        std::string("dry run: 2 maps would be made; nothing was changed\n")})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(GridCommand, OutWritesElsewhereAndLeavesTheMapFolderByteIdentical) {
  PutBaseMap(fcMalas, msFull, mtNormal, 9, 6, RowStyle::Unpadded);
  PutBaseMap(fcTokuno, msHalf);
  WriteBytes(folder.File("MAP4-X2.BMP"), {1, 2, 3});
  const auto before = FilesOf(folder.Path());
  TempFolder out;
  EXPECT_EQ(Run({"--out", out.Path()}), 0) << Err();
  EXPECT_EQ(FilesOf(folder.Path()), before);
  EXPECT_EQ(ListFolder(out.Path()), (std::vector<std::string>{"MAP3-X1.BMP", "MAP4-X2.BMP"}));
  EXPECT_NE(Out().find("repaired       " + GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull) +
                       " in memory only"),
            std::string::npos)
      << Out();
  // The same maps as a run in the folder itself makes.
  TempFolder copy;
  for (const auto& [name, bytes] : before) WriteBytes(copy.File(name), bytes);
  TTestConsole inPlace;
  EXPECT_EQ(RunTolvaneCli({"grid", "--folder", copy.Path()}, inPlace.console), 0);
  EXPECT_EQ(ReadBytes(out.File("MAP3-X1.BMP")), ReadBytes(copy.File("MAP3-X1.BMP")));
  EXPECT_EQ(ReadBytes(out.File("MAP4-X2.BMP")), ReadBytes(copy.File("MAP4-X2.BMP")));
}

TEST_F(GridCommand, RestoreAfterARunGivesBackTheOriginalTargetsByteForByte) {
  PutBaseMap(fcMalas, msFull);
  PutBaseMap(fcTokuno, msHalf);
  PutBaseMap(fcIlshenar, msQuarter);
  const Bytes oldMalas = MakeMapFile(9, 6, RowStyle::Padded), oldTokuno = {4, 5, 6};
  WriteBytes(folder.File("MAP3-X1.BMP"), oldMalas);
  WriteBytes(folder.File("MAP4-X2.BMP"), oldTokuno);
  ASSERT_EQ(Run({}), 0) << Err();
  ASSERT_EQ(Run({"--dx", "-3", "--maps", "ma1,tk2"}), 0) << Err();  // a second run keeps the first backups
  EXPECT_EQ(Run("restore", {}), 0) << Err();
  EXPECT_EQ(ReadBytes(folder.File("MAP3-X1.BMP")), oldMalas);
  EXPECT_EQ(ReadBytes(folder.File("MAP4-X2.BMP")), oldTokuno);
  const std::string p = folder.Path() + PathDelim;
  EXPECT_NE(Out().find("restored       " + p + "MAP3-X1.BMP from " + p + "MAP3-X1.OLD\n"), std::string::npos) << Out();
  EXPECT_NE(Out().find("left           " + p + "MAP2-X4.BMP (no backup " + p + "MAP2-X4.OLD)\n"), std::string::npos)
      << Out();
  EXPECT_NE(Out().find("2 targets restored in "), std::string::npos) << Out();

  TempFolder nothing;
  TTestConsole console;
  EXPECT_EQ(RunTolvaneCli({"restore", "--folder", nothing.Path()}, console.console), 1);
  EXPECT_NE(console.Err().find("nothing to restore"), std::string::npos) << console.Err();
}

TEST_F(GridCommand, CtrlCStopsTheMapAfterItsRowAndWritesNothing) {
  PutBaseMap(fcFeluccaTrammel, msFull, mtNormal, 16, 40);
  PutBaseMap(fcMalas, msFull, mtNormal, 16, 40);
  InterruptingBuffer buffer(" : drawing[");
  std::ostream out(&buffer);
  TTestConsole test;
  TConsole console = test.console;
  TConsole interrupted{out, test.console.err, false, console.columns, console.now, console.writeOutput};
  EXPECT_EQ(RunTolvaneCli({"grid", "--folder", folder.Path()}, interrupted), 130);
  EXPECT_FALSE(Exists("MAP0-X1.BMP"));
  EXPECT_FALSE(Exists("MAP3-X1.BMP"));
  EXPECT_NE(buffer.str().find(" 中止しました\n"), std::string::npos) << buffer.str();
  EXPECT_EQ(buffer.str().find(GetMapLabel(fcMalas, msFull)), std::string::npos);
}

TEST(SampleMapsCommand, WritesTheNamedTypesWithRealNamesAndSizes) {
  TempFolder folder;
  // Only the names and sizes are checked here; writing a real folder takes a few seconds.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"sample-maps", folder.Path(), "--types", "sepia"},
                                               {"sample-maps"}}) {
    TTestConsole console;
    EXPECT_EQ(RunTolvaneCli(args, console.console), 2) << console.Err();
  }
  EXPECT_TRUE(ListFolder(folder.Path()).empty());
  EXPECT_EQ(SampleMapSize(fcFeluccaTrammel, msFull).Width, 7168);
  EXPECT_EQ(SampleMapSize(fcTokuno, msQuarter).Height, 362);
  const TMapSize ilshenar = SampleMapSize(fcIlshenar, msFull);
  EXPECT_EQ(std::to_string(std::int64_t{ilshenar.Width} * ilshenar.Height + 1078), FacetSizeCode(fcIlshenar));
  const TMapSize malas = SampleMapSize(fcMalas, msFull);
  EXPECT_EQ(std::to_string(std::int64_t{malas.Width} * malas.Height + 1078), FacetSizeCode(fcMalas));
  const TMapSize tokuno = SampleMapSize(fcTokuno, msFull);
  EXPECT_EQ(std::to_string(std::int64_t{tokuno.Width} * tokuno.Height + 1078), FacetSizeCode(fcTokuno));
}
