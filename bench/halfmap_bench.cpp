// Regenerating one half-scale map from a 7168 x 4096 source, against the plain I/O it cannot
// avoid: reading the source once and writing a file of the target's size (7,341,110 bytes).
// Both write through TFileStream and flush to disk, as the regeneration does.

#include <benchmark/benchmark.h>

#include <vector>

#include "halfmap/half_map_names.h"
#include "halfmap/make_half_map.h"
#include "halfmap/test_support/test_maps.h"
#include "platform/os/file_system.h"
#include "platform/streams/file_stream.h"
#include "platform/test_support/temp_folder.h"

namespace {

constexpr std::int32_t kWidth = 7168;
constexpr std::int32_t kHeight = 4096;
constexpr std::int64_t kTargetSize = 7341110;

class TNoProgress : public TProgressSink {
 public:
  void SetRange(int, int) override {}
  void SetPosition(int value) override { benchmark::DoNotOptimize(value); }
};

// One source map for the whole run, in a temporary folder.
const testing_support::TempFolder& Folder() {
  static const testing_support::TempFolder folder;
  static const bool written = [] {
    halfmap_testing::WriteMap(HalfMapSourceName(folder.Path(), ""), kWidth, kHeight);
    return true;
  }();
  benchmark::DoNotOptimize(written);
  return folder;
}

void BM_MakeHalfMap(benchmark::State& state) {
  const std::string folder = Folder().Path();
  TNoProgress progress;
  for (auto _ : state) MakeHalfMap(folder, "", progress, [] {});
  state.SetBytesProcessed(state.iterations() * (29361206 + kTargetSize));
}
BENCHMARK(BM_MakeHalfMap)->Unit(benchmark::kMillisecond);

// Reads the source once in 1 MiB blocks and writes kTargetSize bytes; flushes when state.range(0) is 1.
void BM_ReadSourceWriteTargetSize(benchmark::State& state) {
  const std::string source = HalfMapSourceName(Folder().Path(), "");
  const std::string copy = Folder().File("copy.BMP");
  std::vector<char> block(1 << 20, 1);
  for (auto _ : state) {
    TFileStream in(source, fmOpenRead | fmShareDenyWrite);
    while (in.Read(block.data(), static_cast<std::int64_t>(block.size())) > 0) benchmark::ClobberMemory();
    TFileStream out(copy, fmCreate);
    for (std::int64_t left = kTargetSize; left > 0;) {
      const std::int64_t n = std::min<std::int64_t>(left, static_cast<std::int64_t>(block.size()));
      out.WriteBuffer(block.data(), n);
      left -= n;
    }
    if (state.range(0) == 1) out.Flush();
  }
  DeleteFile(copy);
  state.SetBytesProcessed(state.iterations() * (29361206 + kTargetSize));
}
BENCHMARK(BM_ReadSourceWriteTargetSize)->ArgName("flush")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
