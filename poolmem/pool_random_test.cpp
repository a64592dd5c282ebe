// Millions of random allocations, frees and reallocations against a simple model: every
// block keeps its contents and the pools' counters and rings agree with the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "poolmem/pool_allocator.h"
#include "poolmem/test_support/fake_os_memory.h"
#include "poolmem/test_support/pool_model_check.h"

#ifndef POOLMEM_RANDOM_OPERATIONS
#define POOLMEM_RANDOM_OPERATIONS 3000000
#endif

namespace {

// Mostly small blocks, some medium ones, a few large ones and the class boundaries.
std::size_t RandomSize(std::mt19937_64& rng) {
  static const std::size_t kBoundaries[] = {1, 16, 17, 16368, 16369, 65504, 65505};
  const unsigned r = rng() % 1000;
  if (r < 700) return 1 + rng() % 512;
  if (r < 950) return 1 + rng() % 4096;
  if (r < 990) return 1 + rng() % kMaxPooledClass;
  if (r < 996) return kBoundaries[rng() % std::size(kBoundaries)];
  return 16369 + rng() % 100000;
}

TEST(PooledManagerRandom, AgreesWithAModelOverMillionsOfOperations) {
  TFakeOSMemory os;
  TPoolAllocator manager(os);
  std::mt19937_64 rng(20240611);
  std::vector<TLiveBlock> live;
  std::uint8_t nextTag = 1;
  auto pick = [&] { return rng() % live.size(); };

  for (long op = 0; op < POOLMEM_RANDOM_OPERATIONS; ++op) {
    // The population swells and drains in waves, so chunks fill, retire, return and go.
    const bool growing = (op / 100000) % 2 == 0;
    const unsigned r = rng() % 100;
    if (live.empty() || (r < (growing ? 55u : 40u) && live.size() < 30000)) {
      TLiveBlock b{nullptr, RandomSize(rng), nextTag++};
      b.p = static_cast<char*>(manager.GetMem(b.size));
      ASSERT_NE(b.p, nullptr) << "operation " << op;
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % 16, 0u);
      FillBlock(b);
      live.push_back(b);
    } else if (r < 95) {
      const std::size_t i = pick();
      ASSERT_TRUE(BlockIntact(live[i], live[i].size)) << "operation " << op;
      ASSERT_EQ(manager.FreeMem(live[i].p), 0);
      live[i] = live.back();
      live.pop_back();
    } else {
      TLiveBlock& b = live[pick()];
      const std::size_t size = RandomSize(rng);
      char* q = static_cast<char*>(manager.ReallocMem(b.p, size));
      ASSERT_NE(q, nullptr) << "operation " << op;
      b = TLiveBlock{q, std::min(size, b.size), b.tag};
      ASSERT_TRUE(BlockIntact(b, b.size)) << "operation " << op << ": reallocation lost data";
      b = TLiveBlock{q, size, nextTag++};
      FillBlock(b);
    }
    if (op % 250000 == 0) {
      ASSERT_EQ(CheckPools(manager, live), "") << "operation " << op;
    }
  }
  ASSERT_EQ(CheckPools(manager, live), "");

  for (const TLiveBlock& b : live) {
    ASSERT_TRUE(BlockIntact(b, b.size));
    ASSERT_EQ(manager.FreeMem(b.p), 0);
  }
  const TPoolStatistics stats = manager.Statistics();
  EXPECT_EQ(stats.OutstandingBytes, 0u);
  EXPECT_EQ(stats.ChunkCount, 0u);
  manager.Finalise();
  EXPECT_TRUE(os.HeapBlocks.empty());
  EXPECT_TRUE(os.Mappings.empty());
}

}  // namespace
