// tolvane-cli info, run in-process: what a file's name stands for against what the file holds.

#include <gtest/gtest.h>

#include "cli/test_support/test_console.h"
#include "cli/tolvane/commands.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;
using cli_testing::TTestConsole;

namespace {

struct TInfoRun {
  int status;
  std::string out, err;
};

TInfoRun Info(const std::string& file) {
  TTestConsole console;
  const int status = RunTolvaneCli({"info", file}, console.console);
  return {status, console.Out(), console.Err()};
}

// A line of the report, from its label to its end.
std::string Line(const std::string& report, const std::string& label) {
  const std::size_t at = report.find("\n" + label + ": ");
  if (at == std::string::npos) return {};
  return report.substr(at + 1, report.find('\n', at + 1) - at - 1);
}

// A written map is named with the number its name begins with, and a file under a map's name
// is checked against the size of the map that name stands for.
TEST(InfoCommand, NamesTheMapNumberAndTheSizeTheNameStandsFor) {
  TempFolder folder;
  const Bytes small = MakeMapFile(9, 6, RowStyle::Padded);
  struct TCase {
    std::string name;
    std::string map, size;  // the "map:" and "map size:" lines ("" for none)
  };
  const TCase cases[] = {
      {"MAP0-X1.BMP", "map: target map of Felucca & Trammel, X-ray, full scale (map 0)",
       "map size: differs: the name stands for Felucca & Trammel at full scale, 7168 x 4096, but this file is 9 x 6"},
      {"MAP1-NS2.BMP", "map: target map of Felucca & Trammel, no statics, half scale (map 1)",
       "map size: differs: the name stands for Felucca & Trammel at half scale, 3584 x 2048, but this file is 9 x 6"},
      {"MAP2-X1.BMP", "map: target map of Ilshenar, X-ray, full scale (map 2)",
       "map size: differs: the name stands for Ilshenar at full scale, 2304 x 1600, but this file is 9 x 6"},
      {"MAP4-4.BMP", "map: target map of Tokuno, normal, quarter scale (map 4)",
       "map size: differs: the name stands for Tokuno at quarter scale, 362 x 362, but this file is 9 x 6"},
      {"MAP3687478-1.BMP", "map: base map of Ilshenar, normal, full scale",
       "map size: differs: the name stands for Ilshenar at full scale, 2304 x 1600, but this file is 9 x 6"},
      {"MAP3-X4.OLD", "map: backup of the target MAP3-X4.BMP (Malas, X-ray, quarter scale)",
       "map size: differs: the name stands for Malas at quarter scale, 640 x 512, but this file is 9 x 6"},
      {"look.bmp", "map: none of the map names the programs read or write", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folder.File(c.name), small);
    const TInfoRun run = Info(folder.File(c.name));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Line(run.out, "map"), c.map) << run.out;
    EXPECT_EQ(Line(run.out, "map size"), c.size) << run.out;
    EXPECT_NE(run.out.find("width: 9\nheight: 6\n"), std::string::npos) << run.out;
  }
  // A map of its name's size says so (Tokuno at quarter scale is the smallest).
  WriteBytes(folder.File("MAP2097782-4.BMP"), MakeMapFile(362, 362, RowStyle::Padded));
  EXPECT_EQ(Line(Info(folder.File("MAP2097782-4.BMP")).out, "map size"),
            "map size: 362 x 362, the size of Tokuno at quarter scale, as the name says");
}

// A file that cannot be read gets its error alone, never a report that stops halfway.
TEST(InfoCommand, AFileThatCannotBeReadGetsOnlyItsError) {
  TempFolder folder;
  WriteBytes(folder.File("MAP3687478-1.BMP"), Bytes{'m', 'a', 'p', 's', '\n'});
  const TInfoRun missing = Info(folder.File("gone.bmp"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("gone.bmp"), std::string::npos) << missing.err;
  const TInfoRun text = Info(folder.File("MAP3687478-1.BMP"));
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.out, "");
  EXPECT_EQ(text.err, "tolvane-cli: info: \"" + folder.File("MAP3687478-1.BMP") +
                          "\": Stream read error: it is not a BMP file but text\n");
}

}  // namespace
