// The one grammar of tolvane-cli and brevik-cli as a table: each command line with what it
// parses to, or with the usage error and exit status it ends in.

#include <gtest/gtest.h>

#include "cli/brevik/brevik_cli.h"
#include "cli/tolvane/command_line.h"

namespace {

using TKind = TCommandLineOutcome::TKind;

struct TGrammarCase {
  std::vector<std::string> args;
  TKind kind;
  std::string text;  // Run: empty; Print: a part of the text; UsageError: the whole message
  std::string helpCommand = {};
};

TMapSelection Maps(std::initializer_list<std::pair<TFacet, TMapScale>> maps) {
  TMapSelection selection{};
  for (const auto& [facet, scale] : maps) selection[facet][scale] = true;
  return selection;
}

void ExpectOutcome(const TGrammarCase& c, const TCommandLineOutcome& outcome) {
  EXPECT_EQ(outcome.kind, c.kind);
  EXPECT_EQ(outcome.exitStatus, c.kind == TKind::UsageError ? kExitUsage : kExitDone);
  if (c.kind == TKind::UsageError) {
    EXPECT_EQ(outcome.text, c.text);
    if (!c.helpCommand.empty()) {
      EXPECT_EQ(outcome.helpCommand, c.helpCommand);
    }
  } else if (c.kind == TKind::Print) {
    EXPECT_NE(outcome.text.find(c.text), std::string::npos) << outcome.text;
  }
}

std::string Joined(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) line += (line.empty() ? "" : " ") + a;
  return line;
}

TEST(CommandGrammar, TolvaneCli) {
  struct TCase {
    TGrammarCase grammar;
    TCommandOptions options = {};
  };
  TGridOptions grid;
  grid.folder = "/m";
  TGridOptions named = grid;
  named.out = "/o";
  named.base = mtNoStatics;
  named.target = mtNormal;
  named.allMaps = false;
  named.maps = Maps({{fcFeluccaTrammel, msQuarter}, {fcMalas, msFull}, {fcTokuno, msHalf}});
  named.deltaY = -3;
  named.deltaX = 4;
  named.dryRun = true;
  named.quiet = true;
  TRestoreOptions restore;
  restore.folder = "/m";
  TRestoreOptions restoreOne = restore;
  restoreOne.target = mtNormal;
  restoreOne.maps = Maps({{fcIlshenar, msHalf}});
  const std::string dyRange = "--dy: 99 is outside -3..+4 dots";

  const TCase cases[] = {
      // Both spellings of a value, and the last of a repeated option.
      {{{"grid", "--folder", "/m"}, TKind::Run, ""}, grid},
      {{{"grid", "--folder=/m"}, TKind::Run, ""}, grid},
      {{{"grid", "--folder=/x", "--folder", "/m"}, TKind::Run, ""}, grid},
      {{{"grid", "--folder", "/m", "--out=/o", "--base", "nostatics", "--target=normal", "--maps", "ft4,ma1,tk2",
         "--dy=-3", "--dx", "+4", "--dry-run", "-q"},
        TKind::Run, ""},
       named},
      {{{"grid", "--maps", "ft4,ma1,tk2", "--dy", "-3", "--folder", "/m", "--dx=4", "--quiet", "--base=nostatics",
         "--dry-run", "--target", "normal", "--out", "/o"},
        TKind::Run, ""},
       named},
      {{{"restore", "--folder", "/m"}, TKind::Run, ""}, restore},
      {{{"restore", "--folder", "/m", "--target=normal", "--maps=il2"}, TKind::Run, ""}, restoreOne},
      {{{"convert", "in.bmp", "out.bmp"}, TKind::Run, ""}, TConvertOptions{"in.bmp", "out.bmp", false}},
      {{{"convert", "in.bmp", "-", "-q"}, TKind::Run, ""}, TConvertOptions{"in.bmp", "-", true}},
      // After "--" an argument that begins with a dash is a file.
      {{{"convert", "--", "-in.bmp", "OUT.BMP"}, TKind::Run, ""}, TConvertOptions{"-in.bmp", "OUT.BMP", false}},
      {{{"info", "--", "--map.bmp"}, TKind::Run, ""}, TInfoOptions{"--map.bmp"}},
      {{{"preview", "in.bmp", "look.png", "--width=800"}, TKind::Run, ""},
       TPreviewOptions{"in.bmp", "look.png", 800, false}},
      {{{"preview", "--width", "8", "in.bmp", "-"}, TKind::Run, ""}, TPreviewOptions{"in.bmp", "-", 8, false}},
      {{{"sample-maps", "/s", "--types", "xray,normal"}, TKind::Run, ""},
       TSampleMapsOptions{"/s", {mtXRay, mtNormal}, false}},
      // Help and version on the program and on every command.
      {{{"--help"}, TKind::Print, "Usage: tolvane-cli COMMAND"}},
      {{{"-h"}, TKind::Print, "restore"}},
      {{{"--version"}, TKind::Print, "tolvane-cli "}},
      {{{"grid", "--help"}, TKind::Print, "--dry-run"}},
      {{{"restore", "-h"}, TKind::Print, "Usage: tolvane-cli restore"}},
      {{{"preview", "--help"}, TKind::Print, "Usage: tolvane-cli preview IN OUT --width N"}},
      {{{"info", "--version"}, TKind::Print, "tolvane-cli "}},
      // Usage errors: each names what is wrong.
      {{{}, TKind::UsageError, "a command is needed", "tolvane-cli --help"}},
      {{{"frobnicate"}, TKind::UsageError, "unknown command 'frobnicate'", "tolvane-cli --help"}},
      {{{"--colour"}, TKind::UsageError, "unknown option '--colour'"}},
      {{{"grid", "--folder", "/m", "--colour", "red"}, TKind::UsageError, "unknown option '--colour'",
        "tolvane-cli grid --help"}},
      {{{"grid", "--folder", "/m", "extra"}, TKind::UsageError, "unexpected argument 'extra'"}},
      {{{"grid"}, TKind::UsageError, "--folder is required", "tolvane-cli grid --help"}},
      {{{"grid", "--folder", "/m", "--dy", "99"}, TKind::UsageError, dyRange}},
      {{{"grid", "--folder", "/m", "--dx=-4"}, TKind::UsageError, "--dx: -4 is outside -3..+4 dots"}},
      {{{"grid", "--folder", "/m", "--dx", "two"}, TKind::UsageError, "--dx: 'two' is not a whole number of dots"}},
      {{{"grid", "--folder", "/m", "--base", "sepia"}, TKind::UsageError,
        "--base: 'sepia' is not a map type (normal, nostatics or xray)"}},
      {{{"grid", "--folder", "/m", "--maps", "ft3"}, TKind::UsageError,
        "--maps: 'ft3' is not a map (all, or ft1, ft2, ft4, il1, ..., tk4)"}},
      {{{"restore", "--folder", "/m", "--maps", "ft1,"}, TKind::UsageError,
        "--maps: '' is not a map (all, or ft1, ft2, ft4, il1, ..., tk4)"}},
      {{{"convert", "in.bmp", "out.png"}, TKind::UsageError,
        "OUT: 'out.png' does not end in .bmp (convert writes BMP; - writes to standard output)"}},
      {{{"preview", "in.bmp", "x.jpg", "--width", "5"}, TKind::UsageError,
        "OUT: 'x.jpg' does not end in .bmp or .png (preview writes BMP or PNG; - writes to standard output)"}},
      {{{"preview", "in.bmp", "x.png", "--width", "0"}, TKind::UsageError, "--width: 0 is outside 1..2147483647 pixels"}},
      {{{"sample-maps", "--types", "sepia", "/s"}, TKind::UsageError,
        "--types: 'sepia' is not a map type (normal, nostatics or xray)"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Joined(c.grammar.args));
    const TTolvaneCommandLine line = ParseTolvaneCommandLine(c.grammar.args);
    ExpectOutcome(c.grammar, line.outcome);
    if (c.grammar.kind == TKind::Run) {
      EXPECT_TRUE(line.options == c.options);
    }
  }
}

TEST(CommandGrammar, BrevikCli) {
  struct TCase {
    TGrammarCase grammar;
    TBrevikCliOptions options = {};
  };
  const TCase cases[] = {
      {{{}, TKind::Run, ""}, {}},
      {{{"--folder", "/m"}, TKind::Run, ""}, {"/m", false, false}},
      {{{"--folder=/m", "--dry-run", "--quiet"}, TKind::Run, ""}, {"/m", true, true}},
      {{{"-q", "--folder", "/m", "--"}, TKind::Run, ""}, {"/m", false, true}},
      {{{"--folder"}, TKind::UsageError, "--folder: 1 required DIR missing"}},
      {{{"--help"}, TKind::Print, "Usage: brevik-cli [--folder DIR]"}},
      {{{"--version"}, TKind::Print, "brevik-cli "}},
      {{{"--frobnicate"}, TKind::UsageError, "unknown option '--frobnicate'", "brevik-cli --help"}},
      {{{"maps"}, TKind::UsageError, "unexpected argument 'maps'"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Joined(c.grammar.args));
    const TBrevikCommandLine line = ParseBrevikCommandLine(c.grammar.args);
    ExpectOutcome(c.grammar, line.outcome);
    if (c.grammar.kind == TKind::Run) {
      EXPECT_TRUE(line.options == c.options);
    }
  }
}

TEST(CommandGrammar, AUsageErrorIsPrintedWithItsHintAndExitsWithTwo) {
  const TCommandLineOutcome outcome = ParseTolvaneCommandLine({"grid", "--dy", "9"}).outcome;
  std::ostringstream out, err;
  EXPECT_EQ(PrintOutcome(outcome, "tolvane-cli", out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "tolvane-cli: --dy: 9 is outside -3..+4 dots\nTry 'tolvane-cli grid --help'.\n");
}

}  // namespace
