#include "poolmem/pool_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "poolmem/block_layout.h"
#include "poolmem/test_support/fake_os_memory.h"
#include "poolmem/test_support/pool_test_support.h"

namespace {

// The manager object and its 1024 pools (with their ring heads).
constexpr std::size_t kBookkeepingObjects = 1 + 1024;

class PooledManager : public ::testing::Test {
 protected:
  TFakeOSMemory os;
  TPoolAllocator manager{os};

  void TearDown() override {
    manager.Finalise();
    EXPECT_EQ(manager.Statistics().State, TPoolState::Direct);
    EXPECT_TRUE(os.HeapBlocks.empty()) << os.HeapBlocks.size() << " heap blocks still held";
    EXPECT_TRUE(os.Mappings.empty());
  }

  // The pool of a size class; sets the manager up first if need be.
  TFixedSizePool& Pool(std::size_t sizeClass) {
    if (!manager.Pools()) SetUpManager();
    return manager.Pools()->PoolOf(sizeClass);
  }

  void* Get(std::size_t size) {
    void* p = manager.GetMem(size);
    EXPECT_NE(p, nullptr) << "GetMem(" << size << ")";
    return p;
  }

  // Bytes the caller may use in a block of this manager, as ReallocMem counts them.
  static std::size_t Usable(const void* p) {
    const std::size_t stored = StoredSize(p);
    return stored <= kMaxPooledClass ? stored - kBlockHeaderBytes : stored;
  }

  std::size_t Outstanding() { return manager.Statistics().OutstandingBytes; }

  void FreeAll(std::vector<void*>& blocks) {
    for (void* p : blocks) EXPECT_EQ(manager.FreeMem(p), 0);
    blocks.clear();
  }

  // Starts the manager, so that its own objects are no longer counted as new OS blocks.
  void SetUpManager() { ASSERT_EQ(manager.FreeMem(Get(1)), 0); }
};

bool Aligned16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

// Size classes.

struct ClassCase {
  std::size_t size;
  std::size_t sizeClass;
};

class PooledSizeClass : public PooledManager, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(PooledSizeClass, RequestGetsAnAlignedBlockOfItsClass) {
  const ClassCase c = GetParam();
  void* p = Get(c.size);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Aligned16(p));
  EXPECT_EQ(StoredSize(p), c.sizeClass);
  EXPECT_EQ(ChunkOf(p)->BlockSize, c.sizeClass);
  EXPECT_EQ(Pool(c.sizeClass).UsedBlocks, 1u);
  EXPECT_EQ(Outstanding(), c.sizeClass);
  FillPattern(p, c.size, 1);

  EXPECT_EQ(manager.FreeMem(p), 0);
  const TPoolStatistics after = manager.Statistics();
  EXPECT_EQ(after.OutstandingBytes, 0u);
  EXPECT_EQ(after.UsedBlocks, 0u);
  EXPECT_EQ(after.ChunkCount, 0u);
}

INSTANTIATE_TEST_SUITE_P(Classes, PooledSizeClass,
                         ::testing::Values(ClassCase{1, 32}, ClassCase{8, 32}, ClassCase{16, 32}, ClassCase{17, 48},
                                           ClassCase{32, 48}, ClassCase{33, 64}, ClassCase{100, 128},
                                           ClassCase{16352, 16368}, ClassCase{16353, 16384}, ClassCase{16368, 16384}),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param.size); });

struct LargeCase {
  std::size_t size;
  std::size_t stored;
  bool mapped;
};

class LargeBlock : public PooledManager, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(LargeBlock, GoesStraightToTheOS) {
  const LargeCase c = GetParam();
  SetUpManager();
  void* p = Get(c.size);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Aligned16(p));
  EXPECT_EQ(StoredSize(p), c.stored);
  EXPECT_EQ(Outstanding(), c.stored);
  EXPECT_EQ(manager.Statistics().UsedBlocks, 0u);
  char* start = static_cast<char*>(p) - kBlockHeaderBytes;
  if (c.mapped) {
    EXPECT_EQ(os.Mappings.at(start), c.stored + kBlockHeaderBytes);
  } else {
    EXPECT_EQ(os.HeapBlocks.at(start), c.stored + kBlockHeaderBytes);
  }
  FillPattern(p, c.size, 2);

  EXPECT_EQ(manager.FreeMem(p), 0);
  EXPECT_EQ(Outstanding(), 0u);
  EXPECT_EQ(os.HeapBlocks.count(start) + os.Mappings.count(start), 0u);
}

INSTANTIATE_TEST_SUITE_P(AtTheBoundaries, LargeBlock,
                         ::testing::Values(LargeCase{16369, 16400, false}, LargeCase{65504, 65520, false},
                                           LargeCase{65505, 65536, true}, LargeCase{1000000, 1000016, true}),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param.size); });

TEST_F(PooledManager, RequestsTooLargeForAnySizeComputationAreRefused) {
  EXPECT_EQ(manager.GetMem(SIZE_MAX), nullptr);
  EXPECT_EQ(manager.GetMem(SIZE_MAX - 20), nullptr);
  EXPECT_EQ(Outstanding(), 0u);
  EXPECT_EQ(os.ReserveCalls, 0);
}

// Chunk sizes.

TEST_F(PooledManager, FirstChunkHoldsTwoHundredSmallOrThreeLargerBlocks) {
  const struct {
    std::size_t sizeClass;
    std::uint32_t blocks;
  } cases[] = {{32, 200}, {64, 200}, {80, 3}, {128, 3}, {16384, 3}};
  for (const auto& c : cases) {
    void* p = Get(c.sizeClass - kBlockHeaderBytes);
    EXPECT_EQ(ChunkOf(p)->BlockCount, c.blocks) << "class " << c.sizeClass;
    EXPECT_EQ(manager.FreeMem(p), 0);
  }
}

TEST_F(PooledManager, ChunksGrowWithUseUpToTwentyBlocksAndSixtyFourKilobytes) {
  SetUpManager();
  const struct {
    std::size_t sizeClass;
    std::uint32_t maxBlocks;
  } cases[] = {{128, 20}, {3264, 20}, {3280, 19}, {4096, 16}, {8192, 8}, {16384, 4}};
  for (const auto& c : cases) {
    TFixedSizePool& pool = Pool(c.sizeClass);
    EXPECT_EQ(pool.MaxChunkBlocks, c.maxBlocks) << "class " << c.sizeClass;
    std::vector<void*> blocks;
    while (pool.UsedBlocks < 400) blocks.push_back(Get(c.sizeClass - kBlockHeaderBytes));
    EXPECT_EQ(pool.ChunkBlocks, c.maxBlocks);
    // The next chunk created holds the largest count, and none holds more.
    TChunk* last = ChunkOf(blocks.back());
    while (ChunkOf(blocks.back()) == last) blocks.push_back(Get(c.sizeClass - kBlockHeaderBytes));
    EXPECT_EQ(ChunkOf(blocks.back())->BlockCount, c.maxBlocks);
    for (void* p : blocks) {
      ASSERT_LE(ChunkOf(p)->BlockCount, c.maxBlocks);
      ASSERT_LE(std::size_t{ChunkOf(p)->BlockCount} * c.sizeClass, 65536u);
    }
    FreeAll(blocks);
    EXPECT_EQ(pool.ChunkBlocks, 3u);
  }
}

TEST_F(PooledManager, LastFreeOfAChunkGivesItsMemoryBackAtOnce) {
  SetUpManager();
  const std::size_t heapBlocks = os.HeapBlocks.size();
  std::vector<void*> blocks;
  for (int i = 0; i < 3; ++i) blocks.push_back(Get(100));  // one chunk of 3 blocks of 128
  TChunk* chunk = ChunkOf(blocks[0]);
  ASSERT_EQ(ChunkOf(blocks[2]), chunk);
  EXPECT_EQ(os.HeapBlocks.size(), heapBlocks + 2);  // the chunk object and its memory
  EXPECT_EQ(os.HeapBlocks.at(chunk->Memory - kBlockHeaderBytes), 3 * 128 + kBlockHeaderBytes);

  EXPECT_EQ(manager.FreeMem(blocks[1]), 0);
  EXPECT_EQ(manager.FreeMem(blocks[0]), 0);
  EXPECT_EQ(os.HeapBlocks.size(), heapBlocks + 2);
  EXPECT_EQ(manager.FreeMem(blocks[2]), 0);
  EXPECT_EQ(os.HeapBlocks.size(), heapBlocks);
  EXPECT_TRUE(Pool(128).AvailableChunks.RingEmpty());
  EXPECT_TRUE(Pool(128).RetiredChunks.RingEmpty());
}

// Retired chunks.

TEST_F(PooledManager, FullChunkRetiresAndReturnsWithTwentyOneFreeBlocks) {
  TFixedSizePool& pool = Pool(32);
  std::vector<void*> first;
  for (int i = 0; i < 200; ++i) first.push_back(Get(16));
  TChunk* full = ChunkOf(first[0]);
  EXPECT_TRUE(full->Retired);
  EXPECT_EQ(RingMembers(&pool.RetiredChunks), std::vector<TChunk*>{full});
  EXPECT_TRUE(pool.AvailableChunks.RingEmpty());

  void* other = Get(16);
  TChunk* fresh = ChunkOf(other);
  EXPECT_NE(fresh, full);
  EXPECT_EQ(RingMembers(&pool.AvailableChunks), std::vector<TChunk*>{fresh});

  for (int i = 0; i < 20; ++i) EXPECT_EQ(manager.FreeMem(first[i]), 0);
  EXPECT_TRUE(full->Retired) << "20 free blocks are not above the threshold of 20";
  EXPECT_EQ(manager.FreeMem(first[20]), 0);
  EXPECT_FALSE(full->Retired);
  // Back in service as the last chunk, since it has more blocks in use than the other one.
  EXPECT_EQ(RingMembers(&pool.AvailableChunks), (std::vector<TChunk*>{fresh, full}));

  first.erase(first.begin(), first.begin() + 21);
  first.push_back(Get(16));
  EXPECT_EQ(ChunkOf(first.back()), full) << "the fuller chunk serves";
  first.push_back(other);
  FreeAll(first);
}

TEST_F(PooledManager, ChunkLargerThanTheCurrentChunkSizeStaysRetired) {
  TFixedSizePool& pool = Pool(128);
  std::vector<void*> blocks;
  for (int i = 0; i < 400; ++i) blocks.push_back(Get(100));
  auto isBig = [](void* p) { return ChunkOf(p)->BlockCount == 20 && ChunkOf(p)->FreeCount == 0; };
  const auto big = std::find_if(blocks.begin(), blocks.end(), isBig);
  ASSERT_NE(big, blocks.end());
  TChunk* chunk = ChunkOf(*big);
  ASSERT_TRUE(chunk->Retired);

  // Keep only that chunk's blocks: the chunk size drops back to 3.
  std::vector<void*> kept;
  for (void* p : blocks) {
    if (ChunkOf(p) == chunk) {
      kept.push_back(p);
    } else {
      EXPECT_EQ(manager.FreeMem(p), 0);
    }
  }
  blocks.clear();
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(pool.ChunkBlocks, 5u);  // a quarter of the blocks in use

  for (int i = 0; i < 10; ++i) EXPECT_EQ(manager.FreeMem(kept[i]), 0);
  EXPECT_EQ(pool.ChunkBlocks, 3u);
  EXPECT_TRUE(chunk->Retired) << "10 free blocks, but 20 blocks exceed the chunk size";
  void* p = Get(100);
  EXPECT_NE(ChunkOf(p), chunk);
  EXPECT_EQ(ChunkOf(p)->BlockCount, 3u);
  kept.erase(kept.begin(), kept.begin() + 10);
  kept.push_back(p);
  FreeAll(kept);
}

TEST_F(PooledManager, ReturningChunkWithFewerBlocksInUseGoesBeforeTheServingOne) {
  TFixedSizePool& pool = Pool(128);
  std::vector<void*> a, b;
  for (int i = 0; i < 3; ++i) a.push_back(Get(100));  // fills and retires chunk A
  for (int i = 0; i < 2; ++i) b.push_back(Get(100));  // chunk B, 2 of 3 in use
  TChunk* chunkA = ChunkOf(a[0]);
  TChunk* chunkB = ChunkOf(b[0]);
  EXPECT_EQ(manager.FreeMem(a[0]), 0);
  EXPECT_EQ(manager.FreeMem(a[1]), 0);  // A: 2 free > threshold 1, back in service
  EXPECT_EQ(RingMembers(&pool.AvailableChunks), (std::vector<TChunk*>{chunkA, chunkB}))
      << "A has fewer blocks in use than B, so it goes just before B";
  EXPECT_EQ(manager.FreeMem(b[0]), 0);
  EXPECT_EQ(RingMembers(&pool.AvailableChunks), (std::vector<TChunk*>{chunkA, chunkB}))
      << "a free in the serving chunk moves nothing";
  void* c = Get(100);
  EXPECT_EQ(ChunkOf(c), chunkB);
  EXPECT_EQ(manager.FreeMem(c), 0);
  EXPECT_EQ(manager.FreeMem(b[1]), 0);  // B empty: released
  EXPECT_EQ(RingMembers(&pool.AvailableChunks), std::vector<TChunk*>{chunkA});
  EXPECT_EQ(manager.FreeMem(a[2]), 0);
}

TEST_F(PooledManager, FreeingFromAFullerAvailableChunkMakesItTheServingOne) {
  TFixedSizePool& pool = Pool(32);
  std::vector<void*> a, b;
  for (int i = 0; i < 200; ++i) a.push_back(Get(16));  // chunk A, full and retired
  for (int i = 0; i < 150; ++i) b.push_back(Get(16));  // chunk B
  TChunk* chunkA = ChunkOf(a[0]);
  TChunk* chunkB = ChunkOf(b[0]);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(manager.FreeMem(a[i]), 0);  // A: 140 in use
  EXPECT_EQ(RingMembers(&pool.AvailableChunks), (std::vector<TChunk*>{chunkB, chunkA}))
      << "A came back with more blocks in use than B, as the serving chunk";
  EXPECT_EQ(manager.FreeMem(b[0]), 0);  // B: 149 in use, more than A
  EXPECT_EQ(RingMembers(&pool.AvailableChunks), (std::vector<TChunk*>{chunkA, chunkB}));
  void* c = Get(16);
  EXPECT_EQ(ChunkOf(c), chunkB);
  a.erase(a.begin(), a.begin() + 60);
  b.erase(b.begin());
  b.push_back(c);
  FreeAll(a);
  FreeAll(b);
}

// Reallocation.

struct ReallocCase {
  std::size_t from;
  std::size_t to;
};

class Reallocation : public PooledManager, public ::testing::WithParamInterface<ReallocCase> {};

TEST_P(Reallocation, MovesTheDataIntoANewBlock) {
  const ReallocCase c = GetParam();
  void* p = Get(c.from);
  const std::size_t usable = Usable(p);
  FillPattern(p, usable, 3);
  void* q = manager.ReallocMem(p, c.to);
  ASSERT_NE(q, nullptr);
  EXPECT_NE(q, p);
  EXPECT_TRUE(Aligned16(q));
  EXPECT_TRUE(HasPattern(q, std::min(c.to, usable), 3));
  EXPECT_EQ(StoredSize(q), SizeClassOf(c.to));
  EXPECT_EQ(Outstanding(), SizeClassOf(c.to)) << "the old block is freed";
  EXPECT_EQ(manager.FreeMem(q), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Reallocation,
                         ::testing::Values(ReallocCase{20, 40}, ReallocCase{1000, 100}, ReallocCase{100, 100},
                                           ReallocCase{100, 1}, ReallocCase{1000, 20000}, ReallocCase{20000, 50},
                                           ReallocCase{70000, 100000}, ReallocCase{100000, 70000}),
                         [](const auto& info) {
                           return std::to_string(info.param.from) + "To" + std::to_string(info.param.to);
                         });

TEST_F(PooledManager, ReallocationThatCannotBeHadKeepsTheOldBlock) {
  void* p = Get(1000);
  FillPattern(p, 1000, 4);
  os.HeapAllocsLeft = 0;
  os.RefuseReserve = true;
  for (std::size_t to : {5000, 30000, 100000}) {
    EXPECT_EQ(manager.ReallocMem(p, to), nullptr) << to;
    EXPECT_TRUE(HasPattern(p, 1000, 4));
    EXPECT_EQ(Outstanding(), SizeClassOf(1000)) << "a refused request leaves no count behind";
  }
  EXPECT_EQ(Pool(SizeClassOf(5000)).UsedBlocks, 0u);
  EXPECT_TRUE(Pool(SizeClassOf(5000)).AvailableChunks.RingEmpty());
  os.HeapAllocsLeft = -1;
  EXPECT_EQ(manager.FreeMem(p), 0);
}

// OS refusals.

TEST_F(PooledManager, RefusedChunkLeavesThePoolAsItWas) {
  SetUpManager();
  TFixedSizePool& pool = Pool(128);
  const std::size_t heapBlocks = os.HeapBlocks.size();
  for (long granted : {0, 1}) {  // the chunk object refused, then its memory
    os.HeapAllocsLeft = granted;
    EXPECT_EQ(manager.GetMem(100), nullptr);
    EXPECT_EQ(os.HeapBlocks.size(), heapBlocks);
    EXPECT_EQ(pool.UsedBlocks, 0u);
    EXPECT_EQ(pool.ChunkBlocks, 3u);
    EXPECT_TRUE(pool.AvailableChunks.RingEmpty());
    EXPECT_EQ(Outstanding(), 0u);
  }
  os.HeapAllocsLeft = -1;
  EXPECT_EQ(manager.FreeMem(Get(100)), 0);
}

TEST_F(PooledManager, LargeBlockTheOSWillNotTakeBackIsReportedByFree) {
  void* p = Get(100000);
  os.RefuseDecommit = true;
  EXPECT_EQ(manager.FreeMem(p), 1);
  EXPECT_EQ(Outstanding(), 0u);
  os.RefuseDecommit = false;
  EXPECT_TRUE(OSFreeMem(os, p));  // the test's own clean-up
}

TEST_F(PooledManager, SetUpWithoutAProcessHeapFailsAndIsTriedAgain) {
  os.HeapExists = false;
  EXPECT_EQ(manager.GetMem(10), nullptr);
  EXPECT_EQ(manager.Statistics().State, TPoolState::NotSetUp);
  EXPECT_EQ(os.HeapAllocCalls, 0);
  os.HeapExists = true;
  void* p = Get(10);
  EXPECT_EQ(manager.Statistics().State, TPoolState::Ready);
  EXPECT_EQ(manager.FreeMem(p), 0);
}

TEST_F(PooledManager, SetUpRefusedPartWayLeavesNothingAndIsTriedAgain) {
  os.HeapAllocsLeft = 500;
  EXPECT_EQ(manager.GetMem(10), nullptr);
  EXPECT_TRUE(os.HeapBlocks.empty());
  EXPECT_EQ(manager.Statistics().State, TPoolState::NotSetUp);
  os.HeapAllocsLeft = -1;
  EXPECT_EQ(manager.FreeMem(Get(10)), 0);
  EXPECT_EQ(os.HeapBlocks.size(), kBookkeepingObjects);
}

// Memory held.

TEST_F(PooledManager, HoldsNoChunkMemoryOnceEverythingIsFreed) {
  std::vector<void*> blocks;
  for (std::size_t size = 1; size <= 70000; size += size / 3 + 1) {
    for (int i = 0; i < 30; ++i) blocks.push_back(Get(size));
  }
  EXPECT_GT(manager.Statistics().ChunkBytes, 0u);
  FreeAll(blocks);
  const TPoolStatistics stats = manager.Statistics();
  EXPECT_EQ(stats.ChunkCount, 0u);
  EXPECT_EQ(stats.ChunkBytes, 0u);
  EXPECT_EQ(stats.OutstandingBytes, 0u);
  EXPECT_EQ(os.HeapBlocks.size(), kBookkeepingObjects);
  EXPECT_TRUE(os.Mappings.empty());
}

// Finalisation and the direct state.

TEST_F(PooledManager, FinalisationWithNothingOutstandingGoesDirect) {
  EXPECT_EQ(manager.FreeMem(Get(100)), 0);
  manager.Finalise();
  EXPECT_EQ(manager.Statistics().State, TPoolState::Direct);
  EXPECT_TRUE(os.HeapBlocks.empty());

  for (std::size_t size : {1, 100, 20000, 70000}) {
    void* p = Get(size);
    EXPECT_TRUE(Aligned16(p));
    EXPECT_EQ(StoredSize(p), size) << "no size class";
    EXPECT_EQ(Outstanding(), 0u);
    FillPattern(p, size, 5);
    EXPECT_EQ(manager.FreeMem(p), 0);
  }
}

TEST_F(PooledManager, ManagerOutlivesFinalisationUntilTheLastBlockIsFreed) {
  void* small = Get(100);
  void* large = Get(20000);
  manager.Finalise();
  EXPECT_EQ(manager.Statistics().State, TPoolState::ShuttingDown);

  void* later = Get(50);
  EXPECT_EQ(StoredSize(later), 80u) << "still pooled";
  EXPECT_EQ(manager.FreeMem(small), 0);
  EXPECT_EQ(manager.FreeMem(later), 0);
  EXPECT_EQ(manager.Statistics().State, TPoolState::ShuttingDown);
  EXPECT_EQ(manager.FreeMem(large), 0);
  EXPECT_EQ(manager.Statistics().State, TPoolState::Direct);
  EXPECT_TRUE(os.HeapBlocks.empty());

  void* direct = Get(30000);
  EXPECT_EQ(StoredSize(direct), 30000u);
  EXPECT_EQ(manager.FreeMem(direct), 0);
}

TEST_F(PooledManager, FinalisationBeforeAnyAllocationCreatesNoManager) {
  manager.Finalise();
  void* p = Get(10);
  EXPECT_EQ(StoredSize(p), 10u);
  EXPECT_EQ(os.HeapBlocks.size(), 1u);
  EXPECT_EQ(manager.FreeMem(p), 0);
}

TEST_F(PooledManager, ReallocationAcrossFinalisation) {
  void* p = Get(100);
  FillPattern(p, 100, 6);
  manager.Finalise();
  p = manager.ReallocMem(p, 200);  // the new block is pooled: the old one kept the manager
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(StoredSize(p), SizeClassOf(200));
  EXPECT_TRUE(HasPattern(p, 100, 6));
  EXPECT_EQ(manager.FreeMem(p), 0);
  EXPECT_EQ(manager.Statistics().State, TPoolState::Direct);

  // Direct blocks are used whole: a small one is not mistaken for a pooled block.
  p = Get(100);
  FillPattern(p, 100, 7);
  p = manager.ReallocMem(p, 300);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(HasPattern(p, 100, 7));
  EXPECT_EQ(StoredSize(p), 300u);
  EXPECT_EQ(manager.FreeMem(p), 0);
}

// The lock.

bool TogglingFlag() {
  static bool flag = false;
  flag = !flag;
  return flag;
}

TEST(PooledManagerLock, UnlockPairsWithLockWhenTheFlagChangesInBetween) {
  TFakeOSMemory os;
  TPoolAllocator manager(os, TogglingFlag);
  for (int i = 0; i < 20; ++i) {
    void* p = manager.GetMem(100);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(manager.LockIsFree());
    p = manager.ReallocMem(p, 1000);
    EXPECT_TRUE(manager.LockIsFree());
    EXPECT_EQ(manager.FreeMem(p), 0);
    EXPECT_TRUE(manager.LockIsFree());
  }
  manager.Finalise();
  EXPECT_TRUE(manager.LockIsFree());
  EXPECT_TRUE(os.HeapBlocks.empty());
}

}  // namespace
