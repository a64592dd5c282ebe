// The grid, restore and sample-maps commands, run in-process.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "cli/test_support/test_console.h"
#include "cli/tolvane/commands.h"
#include "gridtool/maps/map_catalogue.h"
#include "gridtool/maps/map_layout.h"
#include "gridtool/maps/sample_maps.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/test_support/system_traits.h"
#include "platform/test_support/temp_folder.h"
#include "platform/test_support/ui_language_scope.h"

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
  // Without --lang the language stays the one main set from the system: Japanese in tests.
  const struct {
    std::vector<std::string> language;
    const char *ft, *reducing, *completed;
  } cases[] = {
      {{}, " ﾌｪﾙｯｶ & ﾄﾗﾒﾙ 1/2", " : 減色中", " 完了しました"},
      {{"--lang", "ja"}, " ﾌｪﾙｯｶ & ﾄﾗﾒﾙ 1/2", " : 減色中", " 完了しました"},
      {{"--lang", "en"}, " Felucca & Trammel 1/2", " : reducing colours", " Done"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ft);
    const TUiLanguageScope restored(UiLanguage());
    EXPECT_EQ(Run(c.language), 0) << Err();
    EXPECT_TRUE(Exists("MAP0-X2.BMP"));
    EXPECT_TRUE(Exists("MAP1-X2.BMP"));
    EXPECT_TRUE(Exists("MAP4-X4.BMP"));
    const std::string text = Out();
    const std::string ft = c.ft;
    // On a pipe each stage is one line, the drawing's percentages not repeated.
    EXPECT_NE(text.find(ft + " : check bitmap\n" + ft + " : loading\n" + ft + " : drawing[16%]\n" + ft + c.reducing +
                        "\n" + ft + " : saving\n"),
              std::string::npos)
        << text;
    const std::string p = folder.Path() + kPathDelim;
    // The maps of these tests are small: each is reported as not of its name's size.
    const auto warning = [&](const std::string& name, const std::string& map) {
      return "warning        " + p + name + ": map size differs: the name stands for " + map +
             ", but this file is 9 x 6\n";
    };
    EXPECT_NE(text.find(c.completed + std::string("\n") +
                        warning("MAP29361206-2.BMP", "Felucca & Trammel at half scale, 3584 x 2048") +
                        "written        " + p + "MAP0-X2.BMP\nwritten        " + p + "MAP1-X2.BMP\n" +
                        warning("MAP2097782-4.BMP", "Tokuno at quarter scale, 362 x 362") + "written        " + p +
                        "MAP4-X4.BMP\n2 maps made in "),
              std::string::npos)
        << text;
    EXPECT_EQ(Err(), "");
  }
}

TEST_F(GridCommand, TheSummaryNamesEachRepairAndBackupAndQuietPrintsNothing) {
  PutBaseMap(fcMalas, msFull, mtNormal, 9, 6, RowStyle::Unpadded);
  WriteBytes(folder.File("MAP3-X1.BMP"), {1, 2, 3});
  EXPECT_EQ(Run({}), 0) << Err();
  const std::string p = folder.Path() + kPathDelim;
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
  check({"named map missing",
         {"--maps", "ma2"},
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
  const std::string p = folder.Path() + kPathDelim;
  const std::string text = Out();
  for (const std::string& line :
       {"would repair   " + GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull) + " (its old bytes kept as ",
        "would write    " + p + "MAP3-X1.BMP\n",
        "would read     " + GetBaseMapFileName(folder.Path(), fcTokuno, mtNormal, msHalf) + " (left as it is)\n",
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
  EXPECT_NE(
      Out().find("repaired       " + GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull) + " in memory only"),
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
  const std::string p = folder.Path() + kPathDelim;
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

// Ctrl-C during a map's colour reduction comes after its last row: that map is written, and the
// run stops after it, also after the last map.
TEST_F(GridCommand, CtrlCDuringTheReductionWritesThatMapAndStopsAfterIt) {
  PutBaseMap(fcFeluccaTrammel, msFull, mtNormal, 16, 40);
  PutBaseMap(fcMalas, msFull, mtNormal, 16, 40);
  const struct {
    TFacet facet;
    bool malasWritten;
  } cases[] = {{fcFeluccaTrammel, false}, {fcMalas, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(GetMapLabel(c.facet, msFull));
    for (const char* name : {"MAP0-X1.BMP", "MAP1-X1.BMP", "MAP3-X1.BMP"}) std::filesystem::remove(folder.File(name));
    InterruptingBuffer buffer(GetMapLabel(c.facet, msFull) + " : 減色中");
    std::ostream out(&buffer);
    TTestConsole test;
    TConsole console = test.console;
    TConsole interrupted{out, test.console.err, false, console.columns, console.now, console.writeOutput};
    EXPECT_EQ(RunTolvaneCli({"grid", "--folder", folder.Path()}, interrupted), 130);
    EXPECT_TRUE(Exists("MAP0-X1.BMP"));
    EXPECT_TRUE(Exists("MAP1-X1.BMP"));
    EXPECT_EQ(Exists("MAP3-X1.BMP"), c.malasWritten);
    EXPECT_EQ(buffer.str().find(GetMapLabel(fcMalas, msFull)) != std::string::npos, c.malasWritten);
    EXPECT_NE(buffer.str().find(" 中止しました\n"), std::string::npos) << buffer.str();
    EXPECT_EQ(buffer.str().find(" 完了しました"), std::string::npos) << buffer.str();
  }
}

TEST(SampleMapsCommand, WritesTheNamedTypesWithRealNamesAndSizes) {
  TempFolder folder;
  // Only the names and sizes are checked here; writing a real folder takes a few seconds.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"sample-maps", folder.Path(), "--types", "sepia"}, {"sample-maps"}}) {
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

TEST_F(GridCommand, AMissingOutFolderIsMadeAndFoldersThatAreNotThereAreNamed) {
  PutBaseMap(fcMalas, msFull);
  TempFolder elsewhere;
  const std::string fresh = elsewhere.File("try") + kPathDelim + "one";
  EXPECT_EQ(Run({"--out", fresh, "--dry-run"}), 0) << Err();
  EXPECT_NE(Out().find("would make     " + fresh + " (a new folder)\n"), std::string::npos) << Out();
  EXPECT_FALSE(DirectoryExists(fresh));
  EXPECT_EQ(Run({"--out", fresh}), 0) << Err();
  EXPECT_NE(Out().find("made           " + fresh + " (a new folder)\n"), std::string::npos) << Out();
  EXPECT_EQ(ListFolder(fresh), (std::vector<std::string>{"MAP3-X1.BMP"}));

  const std::string file = elsewhere.File("file");
  WriteBytes(file, {1});
  struct TCase {
    std::vector<std::string> args;
    std::string error;
  };
  const std::string missing = elsewhere.File("nothere");
  for (const TCase& c :
       {TCase{{"grid", "--folder", missing}, "--folder: " + missing + ": " + MissingFileReason()},
        TCase{{"grid", "--folder", file}, "--folder: " + file + ": not a folder"},
        TCase{{"grid", "--folder", folder.Path(), "--out", file}, "--out: " + file + ": not a folder"}}) {
    TTestConsole console;
    EXPECT_EQ(RunTolvaneCli(c.args, console.console), 2);
    EXPECT_NE(console.Err().find(c.error), std::string::npos) << console.Err();
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// The dry run is the run done in memory: what it says is what the run then does.
TEST_F(GridCommand, DryRunTellsWhatTheRunWouldDoIncludingTheErrorItWouldMeet) {
  PutBaseMap(fcMalas, msFull);
  ASSERT_EQ(Run({}), 0) << Err();
  const std::string p = folder.Path() + kPathDelim;
  // The target holds the very map a run makes now: it would be written again, not backed up.
  EXPECT_EQ(Run({"--dry-run"}), 0) << Err();
  EXPECT_NE(Out().find("would write    " + p + "MAP3-X1.BMP (it already holds these very bytes)\n"), std::string::npos)
      << Out();
  EXPECT_EQ(Out().find("would back up"), std::string::npos) << Out();
  EXPECT_EQ(Run({"--dry-run", "--dy", "1"}), 0) << Err();
  EXPECT_NE(Out().find("would back up  " + p + "MAP3-X1.BMP as " + p + "MAP3-X1.OLD\n"), std::string::npos) << Out();

  // Rows without their padding, cut short: the run would stop on that map, after Malas.
  Bytes cut = MakeMapFile(9, 6, RowStyle::Unpadded);
  cut.resize(cut.size() - 7);
  const std::string tokuno = GetBaseMapFileName(folder.Path(), fcTokuno, mtNormal, msHalf);
  WriteBytes(tokuno, cut);
  const auto before = FilesOf(folder.Path());
  EXPECT_EQ(Run({"--dry-run"}), 1);
  EXPECT_NE(Out().find("would write    " + p +
                       "MAP3-X1.BMP (it already holds these very bytes)\ndry run: the run would stop here"),
            std::string::npos)
      << Out();
  EXPECT_EQ(Err(), "tolvane-cli: grid: \"" + tokuno + "\": Stream read error: the file ends after " +
                       std::to_string(cut.size()) + " bytes\n");
  EXPECT_EQ(FilesOf(folder.Path()), before);
  // And the run meets it so.
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(Err(), "tolvane-cli: grid: \"" + tokuno + "\": Stream read error: the file ends after " +
                       std::to_string(cut.size()) + " bytes\n");
}

TEST(SampleMapsCommand, RefusesAFolderThatHoldsMapFiles) {
  for (const char* name : {"MAP0-X1.BMP", "map29361206-1.bmp", "Map3-x2.Bmp"}) {
    SCOPED_TRACE(name);
    TempFolder folder;
    WriteBytes(folder.File(name), {1, 2, 3});
    WriteBytes(folder.File("notes.txt"), {4});
    TTestConsole console;
    EXPECT_EQ(RunTolvaneCli({"sample-maps", folder.Path()}, console.console), 1);
    EXPECT_EQ(console.Err(), "tolvane-cli: sample-maps: the folder \"" + folder.Path() + "\" holds map files (" + name +
                                 "): sample maps would replace them; name another folder, or give --force\n");
    EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{name, "notes.txt"}));
    EXPECT_EQ(ReadBytes(folder.File(name)), (Bytes{1, 2, 3}));
  }
}

// convert, preview and info read a map whose rows lack their 4-byte alignment as the grid job
// does: repaired in memory, the file left as it is.
TEST(MapCommands, ReadAMapWhoseRowsLackTheirAlignmentAsTheGridJobDoes) {
  TempFolder folder;
  const Bytes unpadded = MakeMapFile(9, 6, RowStyle::Unpadded);
  WriteBytes(folder.File("bad.bmp"), unpadded);
  WriteBytes(folder.File("good.bmp"), MakeMapFile(9, 6, RowStyle::Padded));
  const auto run = [](const std::vector<std::string>& args, std::string* out = nullptr) {
    TTestConsole console;
    const int status = RunTolvaneCli(args, console.console);
    if (out) *out = console.Out() + console.Err();
    return status;
  };
  std::string said;
  EXPECT_EQ(run({"convert", folder.File("bad.bmp"), folder.File("bad-out.bmp")}, &said), 0) << said;
  EXPECT_NE(said.find("(its rows repaired in memory)"), std::string::npos) << said;
  EXPECT_EQ(run({"convert", folder.File("good.bmp"), folder.File("good-out.bmp")}), 0);
  EXPECT_EQ(ReadBytes(folder.File("bad-out.bmp")), ReadBytes(folder.File("good-out.bmp")));
  EXPECT_EQ(run({"preview", folder.File("bad.bmp"), folder.File("look.bmp"), "--width", "3"}, &said), 0) << said;
  EXPECT_EQ(run({"info", folder.File("bad.bmp")}, &said), 0);
  EXPECT_NE(said.find("row layout: needs the repair"), std::string::npos) << said;
  EXPECT_NE(said.find("width: 9\nheight: 6\n"), std::string::npos) << said;
  EXPECT_EQ(ReadBytes(folder.File("bad.bmp")), unpadded);
  EXPECT_EQ(ListFolder(folder.Path()),
            (std::vector<std::string>{"bad-out.bmp", "bad.bmp", "good-out.bmp", "good.bmp", "look.bmp"}));

  // Cut short, the repair cannot make the rows whole: the same words as the grid job's.
  Bytes cut = unpadded;
  cut.resize(cut.size() - 5);
  WriteBytes(folder.File("cut.bmp"), cut);
  for (const char* command : {"info", "convert"}) {
    std::vector<std::string> args{command, folder.File("cut.bmp")};
    if (std::string(command) == "convert") args.push_back(folder.File("cut-out.bmp"));
    EXPECT_EQ(run(args, &said), 1);
    EXPECT_NE(said.find("tolvane-cli: " + std::string(command) + ": \"" + folder.File("cut.bmp") +
                        "\": Stream read error: the file ends after " + std::to_string(cut.size()) + " bytes\n"),
              std::string::npos)
        << said;
  }
}

// A base map that has not the size its name stands for (Tokuno's map copied under Malas's
// name) is warned of in the run's report and in the dry run, with the words of info, after the
// line that reads or repairs it; a map of its name's size is not.
TEST_F(GridCommand, ABaseMapNotOfItsNamesSizeIsWarnedOfInTheReportAndTheDryRun) {
  const TMapSize tokuno = SampleMapSize(fcTokuno, msQuarter);
  PutBaseMap(fcTokuno, msQuarter, mtNormal, tokuno.Width, tokuno.Height);
  PutBaseMap(fcMalas, msQuarter, mtNormal, tokuno.Width, tokuno.Height, RowStyle::Unpadded);
  const std::string malas = GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msQuarter);
  const std::string warning = "warning        " + malas +
                              ": map size differs: the name stands for Malas at quarter scale, 640 x 512, but this "
                              "file is 362 x 362\n";
  const std::string p = folder.Path() + kPathDelim;
  const struct {
    std::vector<std::string> args;
    std::string before, after;  // the lines around the warning
  } cases[] = {
      {{"--dry-run"},
       "would repair   " + malas + " (its old bytes kept as " + BadDataFileName(malas) + ")\n",
       "would write    " + p + "MAP3-X4.BMP\n"},
      {{},
       "repaired       " + malas + " (its old bytes kept as " + BadDataFileName(malas) + ")\n",
       "written        " + p + "MAP3-X4.BMP\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "run" : "dry run");
    EXPECT_EQ(Run(c.args), 0) << Err();
    EXPECT_NE(Out().find(c.before + warning + c.after), std::string::npos) << Out();
    EXPECT_EQ(Out().find("warning        " + p + "MAP2097782-4.BMP"), std::string::npos) << Out();
    EXPECT_EQ(Out().find("Tokuno at quarter scale"), std::string::npos) << Out();
  }
}

// When an error stops the run, the report names the chosen maps after it, in the run's order,
// which were never tried, before its closing line; the dry run names them after its own words.
TEST_F(GridCommand, AnErrorThatStopsTheRunNamesTheMapsNotTried) {
  for (const TMapScale scale : {msFull, msHalf, msQuarter}) PutBaseMap(fcMalas, scale);
  PutBaseMap(fcFeluccaTrammel, msQuarter);
  PutBaseMap(fcTokuno, msFull);
  const auto base = [&](TFacet facet, TMapScale scale) {
    return GetBaseMapFileName(folder.Path(), facet, mtNormal, scale);
  };
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string broken;
    std::vector<std::string> notTried;
    const char* made;  // the report's closing words
  } cases[] = {
      {"the first map",
       {},
       base(fcFeluccaTrammel, msQuarter),
       {base(fcMalas, msFull), base(fcMalas, msHalf), base(fcMalas, msQuarter), base(fcTokuno, msFull)},
       "0 maps made in "},
      {"a map in the middle",
       {},
       base(fcMalas, msHalf),
       {base(fcMalas, msQuarter), base(fcTokuno, msFull)},
       "2 maps made in "},
      {"the last map", {}, base(fcTokuno, msFull), {}, "4 maps made in "},
      {"of the maps named",
       {"--maps", "tk1,ma2,ma1"},
       base(fcMalas, msFull),
       {base(fcMalas, msHalf), base(fcTokuno, msFull)},
       "0 maps made in "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes good = ReadBytes(c.broken);
    WriteBytes(c.broken, {'B', 'M'});
    std::string notTried, wouldNotTry;
    for (const std::string& file : c.notTried) {
      notTried += "not tried      " + file + "\n";
      wouldNotTry += "would not try  " + file + "\n";
    }
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_NE(Err().find("\"" + c.broken + "\""), std::string::npos) << Err();
    EXPECT_NE(Out().find(notTried + c.made), std::string::npos) << Out();
    EXPECT_EQ(Out().find("not tried") == std::string::npos, c.notTried.empty()) << Out();

    std::vector<std::string> dryRun = c.args;
    dryRun.push_back("--dry-run");
    EXPECT_EQ(Run(dryRun), 1);
    EXPECT_NE(Out().find("dry run: the run would stop here, with the error below; nothing was changed\n" + wouldNotTry),
              std::string::npos)
        << Out();
    EXPECT_TRUE(Out().size() >= wouldNotTry.size() &&
                Out().compare(Out().size() - wouldNotTry.size(), std::string::npos, wouldNotTry) == 0)
        << Out();
    WriteBytes(c.broken, good);
  }
}

// The dry run says once, first, where the offset loses its fraction at a smaller scale that it
// makes, and nothing where it loses none; the run itself does not say it.
TEST_F(GridCommand, TheDryRunSaysOnceWhereTheOffsetLosesItsFraction) {
  for (const TMapScale scale : {msFull, msHalf, msQuarter}) PutBaseMap(fcMalas, scale);
  PutBaseMap(fcTokuno, msHalf);
  const std::string note = "dry run: the offset ";
  const struct {
    const char* maps;
    const char *dy, *dx;
    std::string said;  // after "dry run: the offset "; empty for nothing said
  } cases[] = {
      {"ma1", "3", "-1", ""},
      {"ma1,ma2,tk2", "2", "-2", ""},
      {"ma2,ma4", "4", "0", ""},
      {"ma1,ma2,tk2", "3", "0",
       "--dy 3 --dx 0 counts full-scale dots and loses its fraction at 1/2 (drawn as --dy 2 --dx 0)"},
      {"ma4", "2", "0", "--dy 2 --dx 0 counts full-scale dots and loses its fraction at 1/4 (drawn as --dy 0 --dx 0)"},
      {"ma2,ma4", "-1", "4",
       "--dy -1 --dx 4 counts full-scale dots and loses its fraction at 1/2 (drawn as --dy -2 --dx 4) and 1/4 (drawn "
       "as --dy 4 --dx 4)"},
      {"all", "-3", "2",
       "--dy -3 --dx 2 counts full-scale dots and loses its fraction at 1/2 (drawn as --dy 4 --dx 2) and 1/4 (drawn "
       "as --dy 4 --dx 0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.maps) + " " + c.dy + " " + c.dx);
    EXPECT_EQ(Run({"--maps", c.maps, "--dy", c.dy, "--dx", c.dx, "--dry-run"}), 0) << Err();
    if (c.said.empty()) {
      EXPECT_EQ(Out().find(note), std::string::npos) << Out();
    } else {
      EXPECT_EQ(Out().find(note + c.said + "\n"), 0u) << Out();
      EXPECT_EQ(Out().find(note, 1), std::string::npos) << Out();
    }
  }
  EXPECT_EQ(Run({"--maps", "ma4", "--dy", "2"}), 0) << Err();
  EXPECT_EQ(Out().find("offset"), std::string::npos) << Out();
}

// The dry run marks a target that would get the very bytes it holds, whether its backup stands
// or not; any other target is written without the mark.
TEST_F(GridCommand, TheDryRunMarksATargetThatWouldGetTheBytesItHolds) {
  PutBaseMap(fcMalas, msHalf);
  ASSERT_EQ(Run({}), 0) << Err();
  const std::string target = folder.File("MAP3-X2.BMP"), backup = folder.File("MAP3-X2.OLD");
  const Bytes made = ReadBytes(target);
  const std::string marked = "would write    " + target + " (it already holds these very bytes)\n";
  const std::string plain = "would write    " + target + "\n";
  const std::string kept =
      "would leave    " + backup + " (an earlier backup: the target is replaced without a new one)\n";
  const struct {
    const char* what;
    Bytes target;  // empty for none
    bool backup;
    std::string lines;
  } cases[] = {
      {"no target", {}, false, plain},
      {"the very bytes", made, false, marked},
      {"the very bytes, its backup standing", made, true, kept + marked},
      {"other bytes", {1, 2}, false, "would back up  " + target + " as " + backup + "\n" + plain},
      {"other bytes, its backup standing", {1, 2}, true, kept + plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(target);
    std::filesystem::remove(backup);
    if (!c.target.empty()) WriteBytes(target, c.target);
    if (c.backup) WriteBytes(backup, {9});
    EXPECT_EQ(Run({"--dry-run"}), 0) << Err();
    EXPECT_NE(Out().find(c.lines), std::string::npos) << Out();
    EXPECT_EQ(Out().find("these very bytes") != std::string::npos, c.lines == marked || c.lines == kept + marked)
        << Out();
  }
}
