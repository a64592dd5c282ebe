// SIGTERM and SIGHUP (kill, timeout, a closed terminal) sent to a running tolvane-cli grid or
// brevik-cli: the current map stops after its row, nothing of it is written, no temporary file
// stays, and the exit status is 128 + the signal's number.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "cli/test_support/child_process.h"
#include "gridtool/maps/map_catalogue.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;
using cli_testing::ExitStatusOf;
using cli_testing::Start;

namespace {

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// True once the process has a file open in the folder that has no name (being written).
bool WritesANamelessFile(pid_t pid, const std::string& folder) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target.rfind(folder + "/", 0) == 0 && target.find(" (deleted)") != std::string::npos) return true;
  }
  return false;
}

bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

}  // namespace

TEST(StopSignalRuns, StopTheCurrentMapWithNothingWrittenAndExitWith128PlusTheSignal) {
  struct Case {
    const char* name;
    bool grid;  // tolvane-cli grid, else brevik-cli
    int signal;
  };
  for (const Case& c :
       {Case{"tolvane-cli grid, SIGTERM", true, SIGTERM}, Case{"tolvane-cli grid, SIGHUP", true, SIGHUP},
        Case{"brevik-cli, SIGTERM", false, SIGTERM}, Case{"brevik-cli, SIGHUP", false, SIGHUP}}) {
    SCOPED_TRACE(c.name);
    TempFolder maps, scratch;
    // Large enough that the run is still loading, drawing or writing rows when the signal comes.
    const std::string base = GetBaseMapFileName(maps.Path(), fcFeluccaTrammel, mtNormal, msFull);
    WriteBytes(base, MakeMapFile(c.grid ? 4096 : 8192, c.grid ? 2048 : 4096, RowStyle::Padded));
    const std::string target = maps.File(c.grid ? "MAP0-X1.BMP" : "MAP29361206-2.BMP");
    WriteBytes(target, {'o', 'l', 'd'});
    const std::vector<std::string> before = ListFolder(maps.Path());

    const int out = ::open(scratch.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The programs' own words, whatever the language of the environment the tests run in.
    const std::vector<std::string> args =
        c.grid ? std::vector<std::string>{TOLVANE_CLI, "grid", "--folder", maps.Path(), "--lang", "ja"}
               : std::vector<std::string>{BREVIK_CLI, "--folder", maps.Path(), "--lang", "ja"};
    const pid_t run = Start(args, out, scratch.File("err"));
    ::close(out);
    ASSERT_GT(run, 0);
    // The grid run says when it loads its map (on a pipe the drawing's progress is one line, told
    // as it begins); brevik-cli is seen writing its nameless new map.
    ASSERT_TRUE(WaitFor([&] {
      return c.grid ? Text(ReadBytes(scratch.File("out"))).find(" : loading") != std::string::npos
                    : WritesANamelessFile(run, maps.Path());
    }));
    ::kill(run, c.signal);
    EXPECT_EQ(ExitStatusOf(run), 128 + c.signal);
    EXPECT_EQ(ReadBytes(target), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(ListFolder(maps.Path()), before);
    EXPECT_NE(Text(ReadBytes(scratch.File(c.grid ? "out" : "err"))).find(c.grid ? " 中止しました" : "中断しました"),
              std::string::npos);
  }
}
