// Times the grid job on a full-scale Felucca & Trammel sample map (7168 x 4096), from loading
// the base map to both targets written and flushed, against two yardsticks in the same run:
//  - `cat base > t0; cat base > t1; sync -f t0`: the same bytes read and written twice, flushed;
//  - grid_job_numpy.py, an exact NumPy peer of the job's pixel work (two 256-entry tables),
//    whose targets must equal the job's byte for byte; compared by CPU time (user + system).
// Each job runs in a child of its own, as a run of tolvane-cli would: fresh memory, its own
// peak (ru_maxrss). Rounds alternate the three, and the best of each counts, so that a busy
// moment of a shared machine does not decide a figure.
// Usage: grid_job_bench [--rounds N] [--all] [--no-large-pages]   (--all also times a batch run
// over all twelve sample maps; --no-large-pages runs the job as on a system without transparent
// huge pages). The peer needs Debian's python3-numpy; without it the CPU comparison is skipped.

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "gridtool/job/grid_run.h"
#include "gridtool/maps/map_boxes.h"
#include "gridtool/maps/sample_maps.h"
#include "platform/test_support/temp_folder.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double CpuSeconds(const rusage& usage) {
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The batch run of the folder's full-scale Felucca & Trammel map, or of every map found.
void RunJob(const std::string& folder, bool all) {
  TGridRequest request;
  request.MapFolder = folder;
  TMapBoxArray found;
  CheckBaseMaps(folder, mtNormal, found);
  TPresetGridRunEvents events;
  for (TFacet f = 0; f < kFacetCount; ++f)
    for (TMapScale s = 0; s < kMapScaleCount; ++s)
      events.Maps[f][s] = found.IsEnabled(f, s) && (all || (f == 0 && s == 0));
  TGridRun(request, events).MakeMaps();
}

struct TJobRun {
  double wall = 0;  // fork to reaped
  double cpu = 0;   // the job itself, user + system, measured in the child
  double peakMebibytes = 0;
};

// One job in a fresh child process; without large pages, as where the system has none.
TJobRun ChildJob(const std::string& folder, bool largePages) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::perror("pipe");
  TJobRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (!largePages && prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0) std::perror("prctl");
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    RunJob(folder, false);
    getrusage(RUSAGE_SELF, &after);
    const double cpu = CpuSeconds(after) - CpuSeconds(before);
    if (write(pipeEnds[1], &cpu, sizeof cpu) != sizeof cpu) _exit(1);
    _exit(0);
  }
  close(pipeEnds[1]);
  if (read(pipeEnds[0], &run.cpu, sizeof run.cpu) != sizeof run.cpu) std::fprintf(stderr, "the job's child failed\n");
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMebibytes = usage.ru_maxrss / 1024.0;
  return run;
}

struct TPeerRun {
  bool ran = false;
  double cpu = 0;
  double wall = 0;
};

TPeerRun RunPeer(const std::string& base, const std::string& t0, const std::string& t1) {
  TPeerRun run;
  const std::string command =
      std::string(kPython) + " '" + GRID_JOB_PEER + "' '" + base + "' 0 0 0 '" + t0 + "' '" + t1 + "'";
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return run;
  run.ran = std::fscanf(out, "cpu %lf wall %lf", &run.cpu, &run.wall) == 2;
  run.ran = pclose(out) == 0 && run.ran;
  return run;
}

// Compared in small pieces: the children inherit this process's allocator, and glibc's, once
// it has freed a block of many megabytes, serves the next ones from its heap instead of from
// blocks of their own, which a fresh run of the job would not see.
bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream fileA(a, std::ios::binary), fileB(b, std::ios::binary);
  char pieceA[16384], pieceB[16384];
  while (fileA && fileB) {
    fileA.read(pieceA, sizeof pieceA);
    fileB.read(pieceB, sizeof pieceB);
    if (fileA.gcount() != fileB.gcount() || std::memcmp(pieceA, pieceB, static_cast<std::size_t>(fileA.gcount())) != 0)
      return false;
  }
  return !fileA.bad() && !fileB.bad() && fileA.eof() && fileB.eof();
}

}  // namespace

int main(int argc, char** argv) {
  bool all = false, largePages = true;
  int rounds = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--all") all = true;
    if (arg == "--no-large-pages") largePages = false;
    if (arg == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
  }
  testing_support::TempFolder folder;
  const std::string base = GetBaseMapFileName(folder.Path(), 0, mtNormal, msFull);
  const TMapSize size = SampleMapSize(0, msFull);
  WriteSampleMap(base, size.Width, size.Height, mtNormal, 1);
  if (all) WriteSampleFolder(folder.Path(), {mtNormal});

  const std::string t0 = folder.File("t0"), t1 = folder.File("t1");
  const std::string cat = "cat '" + base + "' > '" + t0 + "'; cat '" + base + "' > '" + t1 + "'; sync -f '" + t0 + "'";
  const std::string p0 = folder.File("p0"), p1 = folder.File("p1");
  const TTargetNames targets = GetTrgMapFileNames(folder.Path(), 0, mtXRay, msFull);

  double catTime = 1e9, jobTime = 1e9, jobCpu = 1e9, peerCpu = 1e9, peerTime = 1e9, peak = 0;
  bool peerRan = true, peerSame = true;
  for (int round = 0; round < rounds; ++round) {
    catTime = std::min(catTime, Seconds([&] {
                         if (std::system(cat.c_str()) != 0) std::perror("cat");
                       }));
    const TJobRun job = ChildJob(folder.Path(), largePages);
    jobTime = std::min(jobTime, job.wall);
    jobCpu = std::min(jobCpu, job.cpu);
    peak = std::max(peak, job.peakMebibytes);
    const TPeerRun peer = RunPeer(base, p0, p1);
    peerRan = peerRan && peer.ran;
    if (peer.ran) {
      peerCpu = std::min(peerCpu, peer.cpu);
      peerTime = std::min(peerTime, peer.wall);
      peerSame = peerSame && SameBytes(p0, targets.First) && SameBytes(p1, targets.Second);
    }
  }

  std::printf("best of %d rounds, one full-scale map (7168 x 4096), load to both targets written and flushed%s:\n",
              rounds, largePages ? "" : ", the job without large pages");
  std::printf("  job:                                   %.3f s wall, %.3f s CPU\n", jobTime, jobCpu);
  std::printf("  cat base > t0; cat base > t1; sync -f: %.3f s wall\n", catTime);
  std::printf("  ratio: %.2fx (target at most 2.5x)\n", jobTime / catTime);
  if (peerRan) {
    std::printf("  NumPy peer:                            %.3f s wall, %.3f s CPU (%s the job's targets)\n", peerTime,
                peerCpu, peerSame ? "byte for byte" : "DIFFERS FROM");
    std::printf("  CPU, job / peer: %.2f (target below 1)\n", jobCpu / peerCpu);
  } else {
    std::printf("  NumPy peer: not run (%s with python3-numpy is needed)\n", kPython);
  }
  std::printf("  peak memory of the job: %.1f MiB (the 8-bit image and the 24-bit working copy are 112 MiB)\n", peak);
  if (all) std::printf("all twelve maps: %.3f s\n", Seconds([&] { RunJob(folder.Path(), true); }));
  return peerRan && !peerSame ? 1 : 0;
}
