#include "platform/gui/folder_arguments.h"

#include <gtest/gtest.h>

#include "platform/os/file_system.h"

namespace {

using TRequest = TFolderArguments::TRequest;

struct TCase {
  std::vector<std::string> arguments;
  TRequest request;
  std::string folder;
  std::optional<TUiLanguage> language = std::nullopt;
};

TEST(FolderArgumentsTest, ReadsOneFolderTheLanguageOrARequest) {
  const TCase cases[] = {
      {{}, TRequest::Run, ""},
      {{"C:\\maps"}, TRequest::Run, "C:\\maps"},
      {{"マップ"}, TRequest::Run, "マップ"},
      {{"--", "-odd name"}, TRequest::Run, "-odd name"},
      {{"-"}, TRequest::Run, "-"},
      {{"--help"}, TRequest::Help, ""},
      {{"maps", "-h"}, TRequest::Help, ""},
      {{"/?"}, TRequest::Help, ""},
      {{"--version"}, TRequest::Version, ""},
      {{"-v"}, TRequest::Version, ""},
      {{"--", "--help"}, TRequest::Run, "--help"},
      // The language stands before or after the folder; the last one given counts.
      {{"--lang", "en", "maps"}, TRequest::Run, "maps", TUiLanguage::English},
      {{"maps", "--lang", "ja"}, TRequest::Run, "maps", TUiLanguage::Japanese},
      {{"--lang=en"}, TRequest::Run, "", TUiLanguage::English},
      {{"--lang", "ja", "--lang=en"}, TRequest::Run, "", TUiLanguage::English},
      // After "--" it is a folder like any other name.
      {{"--", "--lang"}, TRequest::Run, "--lang"},
      {{"--lang", "en", "--help"}, TRequest::Help, "", TUiLanguage::English},
  };
  for (const TCase& c : cases) {
    const TFolderArguments parsed = ParseFolderArguments(c.arguments);
    EXPECT_EQ(parsed.request, c.request) << testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.folder, c.folder) << testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.language, c.language) << testing::PrintToString(c.arguments);
  }
}

// A folder written "C:\My Maps\" reaches a Windows program as C:\My Maps": the folder taken is
// the one the system's names allow (see CommandLineFolder).
TEST(FolderArgumentsTest, TheFolderIsTakenAsTheSystemsNamesAllow) {
  EXPECT_EQ(ParseFolderArguments({"C:\\My Maps\""}).folder, CommandLineFolder("C:\\My Maps\""));
}

TEST(FolderArgumentsTest, RefusesTwoFoldersUnknownOptionsAndLanguagesItDoesNotHave) {
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  const Case cases[] = {
      {{"a", "b"}, "only one folder can be given"},
      {{"--frobnicate"}, "Unknown option '--frobnicate'."},
      {{"--lang", "fr"}, "--lang: 'fr' is not a language (ja or en)"},
      {{"--lang=EN"}, "--lang: 'EN' is not a language (ja or en)"},
      {{"--lang"}, "--lang: give ja or en"},
      {{"--lang="}, "--lang: give ja or en"},
      // A value is never taken from the option after it.
      {{"--lang", "--help"}, "--lang: give ja or en"},
      {{"--lang", "", "maps"}, "--lang: give ja or en"},
  };
  for (const Case& c : cases) {
    const TFolderArguments parsed = ParseFolderArguments(c.arguments);
    EXPECT_EQ(parsed.request, TRequest::Error) << testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.problem, c.problem) << testing::PrintToString(c.arguments);
  }
}

TEST(FolderArgumentsTest, UsageNamesTheProgramTheLanguageAndTheFolder) {
  const std::string usage =
      FolderArgumentsUsage("brevik", "Rebuilds maps.", {"the folder of the maps", "so no map can be found there"});
  EXPECT_EQ(usage.rfind("Usage: brevik [--lang ja|en] [FOLDER]\nRebuilds maps.\n", 0), 0u) << usage;
  EXPECT_NE(usage.find("FOLDER          the folder of the maps"), std::string::npos);
  EXPECT_NE(usage.find("-h, --help, /?"), std::string::npos);
  EXPECT_NE(usage.find("-v, --version"), std::string::npos);
  EXPECT_NE(usage.find("--lang ja|en    The windows' language"), std::string::npos);
}

}  // namespace
