// Two real runs on one map folder: tolvane-cli grid and brevik-cli as separate processes. The
// first run is held at a known point (its standard output is a full pipe, so its next line
// blocks it) while it holds the folder; every second run is then refused at once with the
// folder's name and exit status 1 and touches nothing, and the first completes to the same files
// as a run alone.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "cli/test_support/child_process.h"
#include "gridtool/maps/map_catalogue.h"
#include "gridtool/test_support/test_maps.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;
using cli_testing::ExitStatusOf;
using cli_testing::Start;

namespace {

using TFiles = FolderFiles;

struct TResult {
  int status = -1;
  std::string err;
};

TResult RunToEnd(const std::vector<std::string>& args, const TempFolder& scratch) {
  const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = Start(args, out, scratch.File("err"));
  ::close(out);
  TResult result;
  result.status = ExitStatusOf(pid);
  const Bytes err = ReadBytes(scratch.File("err"));
  result.err.assign(err.begin(), err.end());
  return result;
}

// True once the process holds an flock() on the folder (from /proc/locks: "n: FLOCK ADVISORY
// WRITE <pid> <major>:<minor>:<inode> 0 EOF").
bool HoldsFolderLock(pid_t pid, const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return false;
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, advisory, access, owner, device;
    fields >> number >> kind >> advisory >> access >> owner >> device;
    if (kind != "FLOCK" || owner != std::to_string(pid)) continue;
    if (device.substr(device.rfind(':') + 1) == std::to_string(info.st_ino)) return true;
  }
  return false;
}

// A pipe whose buffer is already full: a process writing a line to it waits until it is read.
struct TFullPipe {
  int read = -1, write = -1;
  TFullPipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    read = ends[0];
    write = ends[1];
    ::fcntl(write, F_SETPIPE_SZ, 4096);
    ::fcntl(write, F_SETFL, O_NONBLOCK);
    const char block[512] = {};
    while (::write(write, block, sizeof block) > 0) {
    }
    ::fcntl(write, F_SETFL, 0);  // the writer shares this open file: it must block, not fail
  }
  ~TFullPipe() {
    if (read >= 0) ::close(read);
    if (write >= 0) ::close(write);
  }
  // Reads everything until every writer has gone.
  void Drain() {
    ::close(write);
    write = -1;
    char block[4096];
    while (::read(read, block, sizeof block) > 0) {
    }
  }
};

const std::string kTolvane = TOLVANE_CLI;
const std::string kBrevik = BREVIK_CLI;

std::vector<std::string> GridRun(const std::string& folder) { return {kTolvane, "grid", "--folder", folder}; }
std::vector<std::string> BrevikRun(const std::string& folder) { return {kBrevik, "--folder", folder}; }

// The Felucca & Trammel full-scale map is the grid tool's base map and brevik's source at once;
// an older first target gets backed up, a leftover of a killed run goes.
void PutMaps(const std::string& folder) {
  WriteBytes(GetBaseMapFileName(folder, fcFeluccaTrammel, mtNormal, msFull), MakeMapFile(64, 32, RowStyle::Padded));
  WriteBytes(folder + "/MAP0-X1.BMP", {'o', 'l', 'd'});
  WriteBytes(folder + "/MAP0-X1.BMP.tmp", {'l', 'e', 'f', 't'});
}

}  // namespace

TEST(ConcurrentRuns, ASecondRunOnTheFolderIsRefusedAndTheFirstCompletesAsIfAlone) {
  // Where the first run waits for its output to be read: at its first status line, the grid run
  // once it has removed the leftover, brevik-cli before its map is written.
  struct Case {
    const char* name;
    std::vector<std::string> (*winner)(const std::string& folder);
    const char* file;  // the first run waits with this file gone (a leftover) or not yet there
    bool waitsWhenThere;
  };
  for (const Case& c : {Case{"tolvane-cli grid holds the folder", GridRun, "MAP0-X1.BMP.tmp", false},
                        Case{"brevik-cli holds the folder", BrevikRun, "MAP29361206-2.BMP", false}}) {
    SCOPED_TRACE(c.name);
    TempFolder alone, shared, scratch;
    PutMaps(alone.Path());
    ASSERT_EQ(RunToEnd(c.winner(alone.Path()), scratch).status, 0);
    const TFiles expected = FilesOf(alone.Path());

    PutMaps(shared.Path());
    TFullPipe pipe;
    const pid_t first = Start(c.winner(shared.Path()), pipe.write, scratch.File("first-err"));
    ASSERT_GT(first, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto waiting = [&] {
      return HoldsFolderLock(first, shared.Path()) && std::filesystem::exists(shared.File(c.file)) == c.waitsWhenThere;
    };
    while (!waiting() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(waiting());
    const TFiles during = FilesOf(shared.Path());

    const std::string refusal =
        "Another run is working in the folder \"" + shared.Path() + "\"; try again when it has finished.\n";
    const TResult grid = RunToEnd(GridRun(shared.Path()), scratch);
    EXPECT_EQ(grid.status, 1);
    EXPECT_EQ(grid.err, "tolvane-cli: grid: " + refusal);
    const TResult brevik = RunToEnd(BrevikRun(shared.Path()), scratch);
    EXPECT_EQ(brevik.status, 1);
    EXPECT_EQ(brevik.err, "brevik-cli: " + refusal);
    EXPECT_EQ(FilesOf(shared.Path()), during);

    pipe.Drain();
    EXPECT_EQ(ExitStatusOf(first), 0);
    EXPECT_EQ(FilesOf(shared.Path()), expected);
  }
}
