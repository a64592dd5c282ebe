#include "platform/gui/folder_arguments.h"

#include <gtest/gtest.h>

namespace {

using TRequest = TFolderArguments::TRequest;

struct TCase {
  std::vector<std::string> arguments;
  TRequest request;
  std::string folder;
};

TEST(FolderArgumentsTest, ReadsOneFolderOrARequest) {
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
  };
  for (const TCase& c : cases) {
    const TFolderArguments parsed = ParseFolderArguments(c.arguments);
    EXPECT_EQ(parsed.request, c.request) << testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.folder, c.folder) << testing::PrintToString(c.arguments);
  }
}

TEST(FolderArgumentsTest, RefusesTwoFoldersAndUnknownOptions) {
  const TFolderArguments two = ParseFolderArguments({"a", "b"});
  EXPECT_EQ(two.request, TRequest::Error);
  EXPECT_EQ(two.problem, "only one folder can be given");
  const TFolderArguments unknown = ParseFolderArguments({"--frobnicate"});
  EXPECT_EQ(unknown.request, TRequest::Error);
  EXPECT_EQ(unknown.problem, "Unknown option '--frobnicate'.");
}

TEST(FolderArgumentsTest, UsageNamesTheProgramAndTheFolder) {
  const std::string usage = FolderArgumentsUsage("brevik", "Rebuilds maps.");
  EXPECT_EQ(usage.rfind("Usage: brevik [FOLDER]\nRebuilds maps.\n", 0), 0u) << usage;
  EXPECT_NE(usage.find("FOLDER          the folder of the maps"), std::string::npos);
  EXPECT_NE(usage.find("-h, --help, /?"), std::string::npos);
  EXPECT_NE(usage.find("-v, --version"), std::string::npos);
}

}  // namespace
