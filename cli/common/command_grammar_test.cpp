// The one grammar of tolvane-cli and brevik-cli as a table: each command line with what it
// parses to, or with the usage error and exit status it ends in.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/brevik/brevik_cli.h"
#include "cli/common/display_width.h"
#include "cli/common/help_platform.h"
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
    std::optional<TUiLanguage> language = std::nullopt;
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
  TGridOptions quietGrid = grid;
  quietGrid.quiet = true;

  const TCase cases[] = {
      // Both spellings of a value, and the last of a repeated option.
      {{{"grid", "--folder", "/m"}, TKind::Run, ""}, grid},
      {{{"grid", "--folder=/m"}, TKind::Run, ""}, grid},
      {{{"grid", "--folder=/x", "--folder", "/m"}, TKind::Run, ""}, grid},
      {{{"grid", "--folder", "/m", "--out=/o", "--base", "nostatics", "--target=normal", "--maps", "ft4,ma1,tk2",
         "--dy=-3", "--dx", "+4", "--dry-run", "-q"},
        TKind::Run,
        ""},
       named},
      {{{"grid", "--maps", "ft4,ma1,tk2", "--dy", "-3", "--folder", "/m", "--dx=4", "--quiet", "--base=nostatics",
         "--dry-run", "--target", "normal", "--out", "/o"},
        TKind::Run,
        ""},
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
      {{{"sample-maps", "--force", "/s"}, TKind::Run, ""}, TSampleMapsOptions{"/s", {mtNormal}, false, true}},
      // A flag may be given a yes or a no.
      {{{"grid", "--folder", "/m", "--dry-run=false"}, TKind::Run, ""}, grid},
      // The language stands before the command or among its options.
      {{{"--lang", "en", "grid", "--folder", "/m"}, TKind::Run, ""}, grid, TUiLanguage::English},
      {{{"grid", "--folder", "/m", "--lang=ja"}, TKind::Run, ""}, grid, TUiLanguage::Japanese},
      {{{"--lang=ja", "info", "--lang", "en", "--", "a.bmp"}, TKind::Run, ""},
       TInfoOptions{"a.bmp"},
       TUiLanguage::English},
      // So does -q, on every command.
      {{{"-q", "grid", "--folder", "/m"}, TKind::Run, ""}, quietGrid},
      {{{"--quiet", "--lang", "en", "grid", "--folder", "/m"}, TKind::Run, ""}, quietGrid, TUiLanguage::English},
      {{{"info", "a.bmp", "-q"}, TKind::Run, ""}, TInfoOptions{"a.bmp", true}},
      {{{"-q", "info", "a.bmp"}, TKind::Run, ""}, TInfoOptions{"a.bmp", true}},
      // "help" and "help COMMAND" are the help of the program and of the command.
      {{{"help"}, TKind::Print, "Usage: tolvane-cli [--lang LANG] COMMAND"}},
      {{{"help", "grid"}, TKind::Print, "Usage: tolvane-cli grid --folder DIR"}},
      // Help and version on the program and on every command.
      {{{"--help"}, TKind::Print, "Usage: tolvane-cli [--lang LANG] COMMAND"}},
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
      {{{"grid", "--folder", "/m", "--colour", "red"},
        TKind::UsageError,
        "unknown option '--colour'",
        "tolvane-cli grid --help"}},
      {{{"grid", "--folder", "/m", "extra"}, TKind::UsageError, "unexpected argument 'extra'"}},
      {{{"grid"}, TKind::UsageError, "--folder is required", "tolvane-cli grid --help"}},
      {{{"grid", "--folder", "/m", "--dy", "99"}, TKind::UsageError, dyRange}},
      {{{"grid", "--folder", "/m", "--dx=-4"}, TKind::UsageError, "--dx: -4 is outside -3..+4 dots"}},
      {{{"grid", "--folder", "/m", "--dx", "two"}, TKind::UsageError, "--dx: 'two' is not a whole number of dots"}},
      {{{"grid", "--folder", "/m", "--lang", "fr"}, TKind::UsageError, "--lang: 'fr' is not a language (ja or en)"}},
      {{{"--lang", "EN", "grid", "--folder", "/m"}, TKind::UsageError, "--lang: 'EN' is not a language (ja or en)"}},
      {{{"--lang", "en"}, TKind::UsageError, "a command is needed"}},
      {{{"grid", "--folder", "/m", "--lang="}, TKind::UsageError, "--lang: the value is empty; give a LANG"}},
      {{{"grid", "--folder", "/m", "--base", "sepia"},
        TKind::UsageError,
        "--base: 'sepia' is not a map type (normal, nostatics or xray)"}},
      {{{"grid", "--folder", "/m", "--maps", "ft3"},
        TKind::UsageError,
        "--maps: 'ft3' is not a map (all, or ft1, ft2, ft4, il1, ..., tk4)"}},
      {{{"restore", "--folder", "/m", "--maps", "ft1,"},
        TKind::UsageError,
        "--maps: '' is not a map (all, or ft1, ft2, ft4, il1, ..., tk4)"}},
      {{{"convert", "in.bmp", "out.png"},
        TKind::UsageError,
        "OUT: 'out.png' does not end in .bmp (convert writes BMP; - writes to standard output)"}},
      {{{"preview", "in.bmp", "x.jpg", "--width", "5"},
        TKind::UsageError,
        "OUT: 'x.jpg' does not end in .bmp or .png (preview writes BMP or PNG; - writes to standard output)"}},
      {{{"preview", "in.bmp", "x.png", "--width", "0"},
        TKind::UsageError,
        "--width: 0 is outside 1..2147483647 pixels"}},
      {{{"sample-maps", "--types", "sepia", "/s"},
        TKind::UsageError,
        "--types: 'sepia' is not a map type (normal, nostatics or xray)"}},
      // An empty value is refused, naming the option: "--out=" never takes the next argument.
      {{{"grid", "--folder", "/m", "--out=", "x"},
        TKind::UsageError,
        "--out: the value is empty; give a DIR",
        "tolvane-cli grid --help"}},
      {{{"--lang", "en", "restore", "--target=", "--folder", "/m"},
        TKind::UsageError,
        "--target: the value is empty; give a TYPE",
        "tolvane-cli restore --help"}},
      {{{"grid", "--folder=", "/m"}, TKind::UsageError, "--folder: the value is empty; give a DIR"}},
      {{{"grid", "--folder", ""}, TKind::UsageError, "--folder: the value is empty; give a DIR"}},
      {{{"restore", "--folder", "/m", "--target="}, TKind::UsageError, "--target: the value is empty; give a TYPE"}},
      {{{"grid", "--folder", "/m", "--dry-run="},
        TKind::UsageError,
        "--dry-run: a flag takes no value; give --dry-run alone"}},
      {{{"grid", "--folder", "/m", "--dry-run=maybe"},
        TKind::UsageError,
        "--dry-run: 'maybe' is not a value of a flag; give --dry-run alone"}},
      {{{"grid", "--folder", "/m", "--maps", "all,ft1"},
        TKind::UsageError,
        "--maps: 'all' takes every map and stands alone: give all, or a list such as ft1,il2"}},
      // An unknown option stands before a missing argument: it may be the argument itself.
      {{{"info", "-odd-name.bmp"},
        TKind::UsageError,
        "unknown option '-odd-name.bmp' (an argument that begins with '-' goes after '--')",
        "tolvane-cli info --help"}},
      {{{"grid", "--colour", "red"}, TKind::UsageError, "unknown option '--colour'"}},
      {{{"--colour", "grid", "--folder", "/m"}, TKind::UsageError, "unknown option '--colour'"}},
      {{{"grid", "--folder", "/m", "--", "--colour"}, TKind::UsageError, "unexpected argument '--colour'"}},
      // After "--" nothing is an option, and a stray argument is no command.
      {{{"grid", "--folder", "/m", "--", "extra"}, TKind::UsageError, "unexpected argument 'extra'"}},
      {{{"info", "--", "a.bmp", "-x"}, TKind::UsageError, "unexpected argument '-x'"}},
      {{{"help", "frobnicate"}, TKind::UsageError, "unknown command 'frobnicate'"}},
      {{{"help", "grid", "now"}, TKind::UsageError, "unexpected argument 'now'"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Joined(c.grammar.args));
    const TTolvaneCommandLine line = ParseTolvaneCommandLine(c.grammar.args);
    ExpectOutcome(c.grammar, line.outcome);
    if (c.grammar.kind == TKind::Run) {
      EXPECT_TRUE(line.options == c.options);
      EXPECT_EQ(line.language, c.language);
    }
  }
}

TEST(CommandGrammar, BrevikCli) {
  struct TCase {
    TGrammarCase grammar;
    TBrevikCliOptions options = {};
    std::optional<TUiLanguage> language = std::nullopt;
  };
  const TCase cases[] = {
      {{{}, TKind::Run, ""}, {}},
      {{{"--folder", "/m"}, TKind::Run, ""}, {"/m", false, false}},
      {{{"--folder=/m", "--dry-run", "--quiet"}, TKind::Run, ""}, {"/m", true, true}},
      {{{"-q", "--folder", "/m", "--"}, TKind::Run, ""}, {"/m", false, true}},
      {{{"--lang", "en", "--folder", "/m"}, TKind::Run, ""}, {"/m", false, false}, TUiLanguage::English},
      {{{"--lang=ja"}, TKind::Run, ""}, {}, TUiLanguage::Japanese},
      {{{"--lang", "de"}, TKind::UsageError, "--lang: 'de' is not a language (ja or en)"}},
      {{{"--folder"}, TKind::UsageError, "--folder: 1 required DIR missing"}},
      {{{"--folder=", "/m"}, TKind::UsageError, "--folder: the value is empty; give a DIR"}},
      {{{"--", "-m"}, TKind::UsageError, "unexpected argument '-m'"}},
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
      EXPECT_EQ(line.language, c.language);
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

namespace {

// Every line of every help within the width it is filled to, and no word lost on the way.
TEST(CommandGrammar, HelpIsFilledToTheWidthItIsGivenAndKeepsEveryWord) {
  std::vector<std::vector<std::string>> helps = {{"--help"}};
  for (const char* command : {"grid", "restore", "convert", "info", "preview", "sample-maps"})
    helps.push_back({command, "--help"});
  const auto words = [](const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    // The shell's continuation mark that ends a line of a long example is no word of it.
    const std::string mark = HelpPlatform().lineContinuation.substr(1);
    for (std::string word; in >> word;)
      if (word != mark) all.push_back(word);
    return all;
  };
  for (const int width : {40, 60, 80, 132}) {
    std::vector<std::pair<std::string, std::string>> texts;  // filled, and at a width that needs no filling
    for (const auto& args : helps)
      texts.push_back(
          {ParseTolvaneCommandLine(args, width).outcome.text, ParseTolvaneCommandLine(args, 1000).outcome.text});
    texts.push_back({ParseBrevikCommandLine({"--help"}, width).outcome.text,
                     ParseBrevikCommandLine({"--help"}, 1000).outcome.text});
    for (const auto& [filled, wide] : texts) {
      SCOPED_TRACE(std::to_string(width) + "\n" + filled);
      std::istringstream lines(filled);
      for (std::string line; std::getline(lines, line);) EXPECT_LE(DisplayWidth(line), width) << line;
      EXPECT_EQ(words(filled), words(wide));
    }
  }
}

}  // namespace

namespace {

// The options that every command shares stand in every usage line and every list of options.
TEST(CommandGrammar, EveryHelpNamesTheLanguageAndQuietOptions) {
  std::vector<std::string> helps = {ParseTolvaneCommandLine({"--help"}).outcome.text,
                                    ParseBrevikCommandLine({"--help"}).outcome.text};
  for (const char* command : {"grid", "restore", "convert", "info", "preview", "sample-maps"})
    helps.push_back(ParseTolvaneCommandLine({command, "--help"}).outcome.text);
  for (const std::string& help : helps) {
    const std::string usage = help.substr(0, help.find("\n\n"));
    SCOPED_TRACE(usage);
    EXPECT_NE(usage.find("[--lang LANG]"), std::string::npos);
    EXPECT_NE(help.find("\n  -q, --quiet "), std::string::npos) << help;
    EXPECT_NE(help.find("\n      --lang LANG "), std::string::npos) << help;
  }
}

// Every help speaks of the system it runs on: its examples name folders as that system's users
// name them, and the stop requests are that system's. Words of the other system never appear.
TEST(CommandGrammar, HelpSpeaksOfTheSystemItRunsOn) {
  const bool windows = kPathDelim == '\\';
  const std::vector<std::string> foreign =
      windows ? std::vector<std::string>{"~/", "/tmp", "SIGTERM", "SIGHUP", "signal", "| display"}
              : std::vector<std::string>{"C:\\", "Ctrl-Break"};
  struct THelp {
    std::string program;
    std::vector<std::string> args;
    std::string shown;  // a part the help of this system holds
  };
  const std::string mapFolder = HelpPlatform().mapFolder;
  const std::string stopped = "stopped by " + HelpPlatform().stopRequests;
  // The exit status rows stand in two columns: their text follows the number's column.
  const std::string& programStop = HelpPlatform().programStopStatus;
  const THelp helps[] = {
      {"tolvane-cli", {"--help"}, programStop.substr(programStop.find_first_not_of(' ', programStop.find("  ")))},
      {"tolvane-cli", {"grid", "--help"}, "grid --folder " + mapFolder + " --dry-run"},
      {"tolvane-cli", {"grid", "--help"}, stopped},
      {"tolvane-cli", {"restore", "--help"}, "restore --folder " + mapFolder},
      {"tolvane-cli", {"convert", "--help"}, "convert old.bmp new.bmp"},
      {"tolvane-cli", {"info", "--help"}, "info " + HelpPath(mapFolder, "MAP29361206-1.BMP")},
      {"tolvane-cli", {"preview", "--help"}, "preview " + HelpPath(mapFolder, "MAP0-X1.BMP")},
      {"tolvane-cli", {"sample-maps", "--help"}, "sample-maps " + HelpPath(HelpPlatform().scratchFolder, "maps")},
      {"brevik-cli", {"--help"}, "brevik-cli --folder " + mapFolder},
      {"brevik-cli", {"--help"}, "broken off by " + HelpPlatform().stopRequests},
  };
  for (const THelp& help : helps) {
    const std::string text = help.program == "brevik-cli" ? ParseBrevikCommandLine(help.args, 1000).outcome.text
                                                          : ParseTolvaneCommandLine(help.args, 1000).outcome.text;
    SCOPED_TRACE(help.program + " " + Joined(help.args) + "\n" + text);
    EXPECT_NE(text.find(help.shown), std::string::npos) << help.shown;
    for (const std::string& word : foreign) EXPECT_EQ(text.find(word), std::string::npos) << word;
  }
}

}  // namespace
