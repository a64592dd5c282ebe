// tolvane-cli convert when the disk, the output folder or the input works against it: a clear
// error, the old output kept, and no temporary file left behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "bigbitmap/test_support/bmp_test_builder.h"
#include "cli/test_support/test_console.h"
#include "cli/tolvane/commands.h"
#include "platform/os/exceptions.h"
#include "platform/test_support/faulty_folder.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const Bytes kOldOutput = {'o', 'l', 'd'};

// An 8-bit 128 x 128 file: 17462 bytes once converted.
Bytes InputFile() {
  return bmp_test::BuildBmp(
      {.width = 128, .height = 128, .colors = bmp_test::RampColors(256), .pixels = bmp_test::PatternPixels(128, 128)});
}

// The error tolvane-cli convert prints, empty when it succeeds.
std::string Convert(const std::string& in, const std::string& out) {
  cli_testing::TTestConsole console;
  const int status = RunTolvaneCli({"convert", in, out}, console.console);
  EXPECT_EQ(status == 0, console.Err().empty()) << console.Err();
  return console.Err();
}

class ConvertIntoFaultyFolder : public testing::TestWithParam<FolderFault> {};

TEST_P(ConvertIntoFaultyFolder, KeepsTheOldOutputAndSaysWhy) {
  FaultyFolder folder(GetParam());
  if (!folder.SkipReason().empty()) GTEST_SKIP() << folder.SkipReason();
  TempFolder inputs;
  WriteBytes(inputs.File("in.bmp"), InputFile());
  WriteBytes(folder.File("out.bmp"), kOldOutput);
  folder.Break(8192);
  const std::string message = Convert(inputs.File("in.bmp"), folder.File("out.bmp"));
  folder.Mend();
  EXPECT_NE(message.find(folder.ExpectedReason()), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(folder.File("out.bmp")), kOldOutput);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.bmp"});
}

INSTANTIATE_TEST_SUITE_P(Faults, ConvertIntoFaultyFolder,
                         testing::Values(FolderFault::ReadOnlyByMode, FolderFault::ReadOnlyMount, FolderFault::FullDisk,
                                         FolderFault::FileSizeLimit),
                         [](const testing::TestParamInfo<FolderFault>& info) { return FolderFaultName(info.param); });

TEST(ConvertHostileEntries, EndWithAClearErrorAndLeaveTheFolderAsItWas) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> arrange;
    std::string message;
  };
  const auto folderAt = [](const std::string& path) {
    fs::create_directory(path);
    WriteBytes(path + "/inside", {1});
  };
  const Case cases[] = {
      {"input is a folder", [&](const TempFolder& f) { folderAt(f.File("in.bmp")); }, "Is a directory"},
      {"input is a dangling link", [](const TempFolder& f) { fs::create_symlink(f.File("gone"), f.File("in.bmp")); },
       "No such file or directory"},
      {"input is missing", [](const TempFolder&) {}, "No such file or directory"},
      {"output is a folder",
       [&](const TempFolder& f) {
         WriteBytes(f.File("in.bmp"), InputFile());
         folderAt(f.File("out.bmp"));
       },
       "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    c.arrange(folder);
    const std::vector<std::string> before = ListFolder(folder.Path());
    const std::string message = Convert(folder.File("in.bmp"), folder.File("out.bmp"));
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(ListFolder(folder.Path()), before);
  }
}

// An output that is a link stays one, the file it points to replaced in its own folder with
// its mode.
TEST(ConvertOutput, ThatIsALinkStaysALinkAndKeepsTheFilesMode) {
  TempFolder folder, elsewhere;
  WriteBytes(folder.File("in.bmp"), InputFile());
  WriteBytes(elsewhere.File("real.bmp"), kOldOutput);
  fs::permissions(elsewhere.File("real.bmp"), fs::perms(0600));
  fs::create_symlink(elsewhere.File("real.bmp"), folder.File("out.bmp"));
  EXPECT_EQ(Convert(folder.File("in.bmp"), folder.File("out.bmp")), "");
  EXPECT_TRUE(fs::is_symlink(folder.File("out.bmp")));
  EXPECT_EQ(ReadBytes(elsewhere.File("real.bmp")).size(), 17462u);
  EXPECT_EQ(fs::status(elsewhere.File("real.bmp")).permissions() & fs::perms::mask, fs::perms(0600));
  EXPECT_EQ(ListFolder(elsewhere.Path()), std::vector<std::string>{"real.bmp"});
}

}  // namespace
