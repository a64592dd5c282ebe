// Several threads allocate, reallocate and free on one manager, and hand blocks to each
// other to be freed there; every block must keep its contents.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "poolmem/os_memory.h"
#include "poolmem/pool_allocator.h"
#include "poolmem/test_support/pool_model_check.h"

namespace {

constexpr int kThreads = 4;
constexpr int kOperationsPerThread = 150000;

TEST(PooledManagerThreads, ConcurrentUseKeepsEveryBlockIntact) {
  TPoolAllocator manager(SystemOSMemory);
  std::mutex mailboxLock;
  std::vector<TLiveBlock> mailbox;  // blocks on their way to another thread
  std::atomic<int> failures{0};

  auto work = [&](int id) {
    std::mt19937 rng(1000 + id);
    std::vector<TLiveBlock> mine;
    std::uint8_t tag = static_cast<std::uint8_t>(id * 50);
    auto release = [&](const TLiveBlock& b) {
      if (!BlockIntact(b, b.size) || manager.FreeMem(b.p) != 0) ++failures;
    };
    for (int op = 0; op < kOperationsPerThread; ++op) {
      const unsigned r = rng() % 100;
      const std::size_t size = rng() % 8 == 0 ? 1 + rng() % 20000 : 1 + rng() % 512;
      if (mine.empty() || (r < 50 && mine.size() < 2000)) {
        TLiveBlock b{static_cast<char*>(manager.GetMem(size)), size, ++tag};
        if (!b.p) {
          ++failures;
          continue;
        }
        FillBlock(b);
        mine.push_back(b);
      } else if (r < 85) {
        const std::size_t i = rng() % mine.size();
        release(mine[i]);
        mine[i] = mine.back();
        mine.pop_back();
      } else if (r < 92) {
        TLiveBlock& b = mine[rng() % mine.size()];
        char* q = static_cast<char*>(manager.ReallocMem(b.p, size));
        if (!q || !BlockIntact(TLiveBlock{q, std::min(size, b.size), b.tag}, std::min(size, b.size))) {
          ++failures;
          continue;
        }
        b = TLiveBlock{q, size, ++tag};
        FillBlock(b);
      } else {
        std::lock_guard<std::mutex> hold(mailboxLock);
        if (r < 96) {
          mailbox.push_back(mine.back());
          mine.pop_back();
        } else if (!mailbox.empty()) {
          release(mailbox.back());
          mailbox.pop_back();
        }
      }
    }
    for (const TLiveBlock& b : mine) release(b);
  };

  std::vector<std::thread> threads;
  for (int id = 0; id < kThreads; ++id) threads.emplace_back(work, id);
  for (std::thread& t : threads) t.join();
  for (const TLiveBlock& b : mailbox) {
    EXPECT_TRUE(BlockIntact(b, b.size));
    EXPECT_EQ(manager.FreeMem(b.p), 0);
  }

  EXPECT_EQ(failures.load(), 0);
  const TPoolStatistics stats = manager.Statistics();
  EXPECT_EQ(stats.OutstandingBytes, 0u);
  EXPECT_EQ(stats.ChunkCount, 0u);
  manager.Finalise();
  EXPECT_EQ(manager.Statistics().State, TPoolState::Direct);
}

}  // namespace
