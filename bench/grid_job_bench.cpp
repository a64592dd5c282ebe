// Times the grid job on a full-scale Felucca & Trammel sample map (7168 x 4096) against
// copying the base map twice with cat, and measures the job's peak memory in a child process.
// Usage: grid_job_bench [--all]   (--all also times a batch run over all twelve sample maps)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gridtool/grid_tool.h"
#include "gridtool/sample_maps.h"
#include "gridtool/silent_grid_view.h"
#include "platform/test_support/temp_folder.h"

namespace {

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RunJob(const std::string& folder, bool all) {
  TSilentGridView view;
  TGridTool tool(view);
  tool.MapFolder = folder;
  tool.RefreshMaps();
  for (TFacet f = 0; f < FacetCount; ++f)
    for (TMapScale s = 0; s < MapScaleCount; ++s) view.boxes.SetTicked(f, s, all || (f == 0 && s == 0));
  tool.MakeActExecute();
}

// Peak resident memory of the job in a fresh child, in MB.
double ChildPeakMegabytes(const std::string& folder) {
  const pid_t child = fork();
  if (child == 0) {
    RunJob(folder, false);
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool all = argc > 1 && std::string(argv[1]) == "--all";
  testing_support::TempFolder folder;
  const std::string base = GetBaseMapFileName(folder.Path(), 0, mtNormal, msFull);
  const TMapSize size = SampleMapSize(0, msFull);
  WriteSampleMap(base, size.Width, size.Height, mtNormal, 1);
  if (all) WriteSampleFolder(folder.Path(), {mtNormal});

  const std::string cat = "cat '" + base + "' > '" + folder.File("t0") + "'; cat '" + base + "' > '" +
                          folder.File("t1") + "'";
  // Best of five for both, alternating, so that a busy moment of the machine does not decide.
  double catTime = 1e9, jobTime = 1e9;
  for (int round = 0; round < 5; ++round) {
    catTime = std::min(catTime, Seconds([&] {
                         if (std::system(cat.c_str()) != 0) std::perror("cat");
                       }));
    jobTime = std::min(jobTime, Seconds([&] { RunJob(folder.Path(), false); }));
  }
  const double pixels = double(size.Width) * size.Height;
  const double peak = ChildPeakMegabytes(folder.Path());
  const double allowed = 5 * pixels / (1024 * 1024) + 20;

  std::printf("full-scale job (7168 x 4096, load to both targets written), best of 5: %.3f s\n", jobTime);
  std::printf("cat base > t0; cat base > t1:                               %.3f s\n", catTime);
  std::printf("ratio: %.2fx (target at most 6x)\n", jobTime / catTime);
  std::printf("peak memory of the job: %.1f MB (target at most %.1f MB = 5 bytes/pixel + 20 MB)\n", peak, allowed);
  if (all) std::printf("all twelve maps: %.3f s\n", Seconds([&] { RunJob(folder.Path(), true); }));
  return 0;
}
