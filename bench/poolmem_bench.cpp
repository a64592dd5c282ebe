// The pooled memory manager against glibc's malloc/free, single-threaded, on blocks of 8 to
// 512 bytes: allocate/free pairs, and a sliding window of 10,000 live blocks (each step
// frees the oldest block and allocates a new one). The pooled manager runs with its lock
// taken on every call and without it. The window runs also report the chunk memory the
// manager still holds once every block is freed.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "platform/os/memory_manager.h"
#include "poolmem/os_memory.h"
#include "poolmem/pool_allocator.h"

namespace {

constexpr std::size_t kSizeCount = 1 << 16;
constexpr std::size_t kWindow = 10000;

const std::vector<std::size_t>& Sizes() {
  static const std::vector<std::size_t> sizes = [] {
    std::mt19937 rng(42);
    std::uniform_int_distribution<std::size_t> pick(8, 512);
    std::vector<std::size_t> s(kSizeCount);
    for (std::size_t& size : s) size = pick(rng);
    return s;
  }();
  return sizes;
}

struct GlibcHeap {
  void* Get(std::size_t n) { return std::malloc(n); }
  void Free(void* p) { std::free(p); }
};

bool Always() { return true; }

// Unlocked, the manager reads the process's own multi-thread flag, as in the program; this
// benchmark runs on one thread, so it stays clear.
struct Pooled {
  TPoolAllocator manager;
  explicit Pooled(bool locked) : manager(SystemOSMemory, locked ? Always : nullptr) {}
  ~Pooled() { manager.Finalise(); }
  void* Get(std::size_t n) { return manager.GetMem(n); }
  void Free(void* p) { manager.FreeMem(p); }
};

// Pairs on an otherwise empty heap ("cold"), or with one long-lived block of every size
// ("warm"), as in a running program, where no class is ever quite empty.
template <class Heap>
void Pairs(benchmark::State& state, Heap& heap) {
  const std::vector<std::size_t>& sizes = Sizes();
  std::vector<void*> background;
  if (state.range(1) != 0) {
    for (std::size_t size = 8; size <= 512; ++size) background.push_back(heap.Get(size));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    void* p = heap.Get(sizes[i++ % kSizeCount]);
    benchmark::DoNotOptimize(p);
    *static_cast<char*>(p) = 1;
    heap.Free(p);
  }
  state.SetItemsProcessed(state.iterations());
  for (void* p : background) heap.Free(p);
}

template <class Heap>
void Window(benchmark::State& state, Heap& heap) {
  const std::vector<std::size_t>& sizes = Sizes();
  std::vector<void*> live(kWindow);
  std::size_t i = 0;
  for (void*& p : live) p = heap.Get(sizes[i++ % kSizeCount]);
  std::size_t oldest = 0;
  for (auto _ : state) {
    heap.Free(live[oldest]);
    void* p = heap.Get(sizes[i++ % kSizeCount]);
    benchmark::DoNotOptimize(p);
    *static_cast<char*>(p) = 1;
    live[oldest] = p;
    oldest = oldest + 1 == kWindow ? 0 : oldest + 1;
  }
  state.SetItemsProcessed(state.iterations());
  for (void* p : live) heap.Free(p);
}

void BM_GlibcPairs(benchmark::State& state) {
  GlibcHeap heap;
  Pairs(state, heap);
}

void BM_PooledPairs(benchmark::State& state) {
  Pooled heap(state.range(0) != 0);
  Pairs(state, heap);
}

void BM_GlibcWindow(benchmark::State& state) {
  GlibcHeap heap;
  Window(state, heap);
}

void BM_PooledWindow(benchmark::State& state) {
  Pooled heap(state.range(0) != 0);
  Window(state, heap);
  const TPoolStatistics stats = heap.manager.Statistics();
  state.counters["chunk_bytes_after_free"] = static_cast<double>(stats.ChunkBytes);
  state.counters["chunks_after_free"] = static_cast<double>(stats.ChunkCount);
  state.counters["multi_thread_flag"] = IsMultiThread() ? 1 : 0;
}

BENCHMARK(BM_GlibcPairs)->ArgNames({"", "warm"})->Args({0, 0})->Args({0, 1});
BENCHMARK(BM_PooledPairs)->ArgNames({"locked", "warm"})->ArgsProduct({{0, 1}, {0, 1}});
BENCHMARK(BM_GlibcWindow);
BENCHMARK(BM_PooledWindow)->ArgName("locked")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
