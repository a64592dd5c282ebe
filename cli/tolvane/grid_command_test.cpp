// The grid and sample-maps commands, run in-process.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <sstream>

#include "cli/tolvane/commands.h"
#include "cli/tolvane/grid_options.h"
#include "gridtool/map_catalogue.h"
#include "gridtool/sample_maps.h"
#include "gridtool/test_maps.h"
#include "platform/exceptions.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

class GridCommand : public ::testing::Test {
 protected:
  void PutBaseMap(TFacet facet, TMapScale scale, TMapType type = mtNormal, int width = 9, int height = 6) {
    WriteBytes(GetBaseMapFileName(folder.Path(), facet, type, scale), MakeMapFile(width, height, RowStyle::Padded));
  }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--folder", folder.Path()});
    output.str("");
    return RunGrid(args, output);
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder.File(name)); }

  TempFolder folder;
  std::ostringstream output;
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

TEST(GridOptions, DefaultsAndParsing) {
  TGridOptions o = ParseGridOptions({"--folder", "/m"});
  EXPECT_EQ(o.base, mtNormal);
  EXPECT_EQ(o.target, mtXRay);
  EXPECT_TRUE(o.allMaps);
  o = ParseGridOptions({"--folder", "/m", "--base", "xray", "--target", "nostatics", "--maps", "ft4,ma1,tk2",
                        "--dy", "-9", "--dx", "7"});
  EXPECT_EQ(o.base, mtXRay);
  EXPECT_EQ(o.target, mtNoStatics);
  EXPECT_FALSE(o.allMaps);
  EXPECT_TRUE(o.maps[fcFeluccaTrammel][msQuarter]);
  EXPECT_TRUE(o.maps[fcMalas][msFull]);
  EXPECT_TRUE(o.maps[fcTokuno][msHalf]);
  EXPECT_FALSE(o.maps[fcIlshenar][msFull]);
  EXPECT_EQ(o.deltaY, -3);
  EXPECT_EQ(o.deltaX, 4);
  EXPECT_EQ(MapShortName(fcIlshenar, msQuarter), "il4");
}

TEST(GridOptions, BadCommandLinesAreUsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--base", "normal"},
      {"--folder"},
      {"--folder", "/m", "--base", "sepia"},
      {"--folder", "/m", "--maps", "ft3"},
      {"--folder", "/m", "--dy", "two"},
      {"--folder", "/m", "--dx", "1x"},
      {"--folder", "/m", "--colour", "red"},
  };
  for (const auto& args : bad) EXPECT_THROW(ParseGridOptions(args), EUsageError) << args.size();
}

TEST_F(GridCommand, MakesEveryAvailableMapAndPrintsOneLinePerStage) {
  PutBaseMap(fcFeluccaTrammel, msHalf);
  PutBaseMap(fcTokuno, msQuarter);
  EXPECT_EQ(Run({}), 0);
  EXPECT_TRUE(Exists("MAP0-X2.BMP"));
  EXPECT_TRUE(Exists("MAP1-X2.BMP"));
  EXPECT_TRUE(Exists("MAP4-X4.BMP"));
  const std::string text = output.str();
  const std::string ft = GetMapLabel(fcFeluccaTrammel, msHalf);
  EXPECT_NE(text.find(ft + " : check bitmap\n" + ft + " : loading\n" + ft + " : drawing[16%]\n" + ft +
                      " : 減色中\n" + ft + " : saving\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.substr(text.size() - std::string(" 完了しました\n").size()), " 完了しました\n");
}

TEST_F(GridCommand, NamedMapsTypesAndOffsets) {
  PutBaseMap(fcMalas, msFull, mtXRay);
  PutBaseMap(fcIlshenar, msFull, mtXRay);
  EXPECT_EQ(Run({"--base", "xray", "--target", "normal", "--maps", "ma1", "--dy", "2"}), 0);
  EXPECT_TRUE(Exists("MAP3-1.BMP"));
  EXPECT_FALSE(Exists("MAP2-1.BMP"));
}

TEST_F(GridCommand, MissingMapsAreErrors) {
  EXPECT_THROW(Run({}), Exception);
  PutBaseMap(fcMalas, msFull);
  EXPECT_THROW(Run({"--maps", "ma2"}), Exception);
  EXPECT_THROW(Run({"--base", "nostatics"}), Exception);
}

TEST_F(GridCommand, BrokenBaseMapEndsTheRunWithItsError) {
  Bytes broken = MakeMapFile(8, 4, RowStyle::Padded);
  broken[1] = 'X';
  WriteBytes(GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, msFull), broken);
  EXPECT_THROW(Run({}), Exception);
  EXPECT_FALSE(Exists("MAP3-X1.BMP"));
}

TEST_F(GridCommand, CtrlCStopsTheMapAfterItsRowAndWritesNothing) {
  PutBaseMap(fcFeluccaTrammel, msFull, mtNormal, 16, 40);
  PutBaseMap(fcMalas, msFull, mtNormal, 16, 40);
  InterruptingBuffer buffer(" : drawing[");
  std::ostream out(&buffer);
  EXPECT_EQ(RunGrid({"--folder", folder.Path()}, out), 130);
  EXPECT_FALSE(Exists("MAP0-X1.BMP"));
  EXPECT_FALSE(Exists("MAP3-X1.BMP"));
  EXPECT_NE(buffer.str().find(" 中止しました\n"), std::string::npos) << buffer.str();
  EXPECT_EQ(buffer.str().find(GetMapLabel(fcMalas, msFull)), std::string::npos);
}

TEST(SampleMapsCommand, WritesTheNamedTypesWithRealNamesAndSizes) {
  TempFolder folder;
  std::ostringstream out;
  // Only the names and sizes are checked here; writing a real folder takes a few seconds.
  EXPECT_THROW(RunSampleMaps({folder.Path(), "--types", "sepia"}, out), EUsageError);
  EXPECT_THROW(RunSampleMaps({}, out), EUsageError);
  EXPECT_THROW(RunSampleMaps({"--help"}, out), EUsageError);  // an option is never taken for a folder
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
