// Timing program for the big bitmap's BMP I/O on a full-scale map (7168 x 4096, 8 bits):
//  - load + save of the map against copying the file twice with cp, in the same run;
//  - the saved file must equal the loaded one byte for byte;
//  - peak memory of loading, measured in a child process (ru_maxrss of the child
//    that only loads, less that of a child that does nothing).
// Usage: bigbitmap_io_bench [FOLDER]   (default: a fresh folder under /tmp)
//        bigbitmap_io_bench --load-only FILE | --idle   (child modes)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "bigbitmap/big_bitmap.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kWidth = 7168;
constexpr std::int32_t kHeight = 4096;
constexpr int kRuns = 3;

double Seconds(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BestOf(const std::function<void()>& f) {
  double best = 1e30;
  for (int i = 0; i < kRuns; ++i) best = std::min(best, Seconds(f));
  return best;
}

void MakeMap(const std::string& path) {
  TBigBitmap map;
  map.SetBitmaps(kWidth, kHeight, bbpf8bit);
  TLogPalette log;
  for (int i = 0; i < 256; ++i)
    log.palPalEntry.push_back(TPaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                            static_cast<std::uint8_t>(i * 7), 0});
  map.SetPalette(CreatePalette(log));
  for (std::int32_t y = 0; y < kHeight; ++y) {
    std::uint8_t* row = map.GetScanline(y);
    for (std::int32_t x = 0; x < kWidth; ++x) row[x] = static_cast<std::uint8_t>((x / 8) ^ (y / 8) ^ (x * y));
  }
  map.SaveToFile(path);
}

bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

// Runs this program in a child with the given arguments; returns the child's peak RSS in KiB.
long ChildPeakKiB(const std::string& self, const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv = {const_cast<char*>(self.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(self.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--load-only") {
    TBigBitmap map;
    map.LoadFromFile(argv[2]);
    return map.GetHeight() == kHeight ? 0 : 1;
  }
  if (argc == 2 && std::string(argv[1]) == "--idle") {
    TBigBitmap map;  // same program, same libraries, nothing loaded
    return map.GetEmpty() ? 0 : 1;
  }

  std::string folder;
  if (argc >= 2) {
    folder = argv[1];
  } else {
    std::string pattern = (fs::temp_directory_path() / "bigbitmap-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    folder = pattern;
  }
  const std::string map = folder + "/MAP0-1.BMP", copy1 = folder + "/copy1.bmp", copy2 = folder + "/copy2.bmp",
                    saved = folder + "/saved.bmp";
  MakeMap(map);
  const auto fileBytes = fs::file_size(map);

  const double copyTwice = BestOf([&] {
    if (std::system(("cp " + map + " " + copy1 + " && cp " + map + " " + copy2).c_str()) != 0) std::exit(1);
  });
  const double loadSave = BestOf([&] {
    TBigBitmap bitmap;
    bitmap.LoadFromFile(map);
    bitmap.SaveToFile(saved);
  });
  const bool identical = SameBytes(map, saved);

  const long idle = ChildPeakKiB(argv[0], {"--idle"});
  const long loading = ChildPeakKiB(argv[0], {"--load-only", map});
  const double pixelMiB = static_cast<double>(kWidth) * kHeight / (1 << 20);
  const double peakMiB = (loading - idle) / 1024.0;

  std::printf("map file: %s, %ju bytes\n", map.c_str(), static_cast<std::uintmax_t>(fileBytes));
  std::printf("cp twice:       %7.1f ms (best of %d)\n", copyTwice * 1e3, kRuns);
  std::printf("load + save:    %7.1f ms (best of %d), ratio %.2f (target <= 2.00)\n", loadSave * 1e3, kRuns,
              loadSave / copyTwice);
  std::printf("byte for byte:  %s\n", identical ? "identical" : "DIFFERENT");
  std::printf(
      "peak memory of loading: %.1f MiB above an idle process (pixel block %.1f MiB; target <= %.1f MiB + a few)\n",
      peakMiB, pixelMiB, 2 * pixelMiB);
  if (argc < 2) fs::remove_all(folder);
  return identical ? 0 : 1;
}
