// A program on the pooled manager (linked with poolmem_program): every allocation of this
// test runner, gtest's included, goes through the program's pools.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/graphics/pixel_block.h"
#include "platform/os/large_pages.h"
#include "platform/os/memory_manager.h"
#include "poolmem/block_layout.h"
#include "poolmem/pool_entry_points.h"
#include "poolmem/test_support/early_allocation.h"

namespace {

TEST(ProgramAllocator, PooledManagerIsInstalled) {
  TMemoryManager current;
  GetMemoryManager(current);
  EXPECT_EQ(current.GetMem, &PoolGetMem);
  EXPECT_EQ(current.FreeMem, &PoolFreeMem);
  EXPECT_EQ(current.ReallocMem, &PoolReallocMem);
  const TPoolStatistics stats = PoolStatistics();
  EXPECT_EQ(stats.State, TPoolState::Ready);
  EXPECT_GT(stats.BlocksServed, 0u);
}

TEST(ProgramAllocator, BlockOfTheEarliestInitialiserIsPooled) {
  const std::size_t before = PoolStatistics().OutstandingBytes;
  int* early = TakeEarlyBlock();
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(*early, 42);
  EXPECT_EQ(StoredSize(early), SizeClassOf(sizeof(int)));
  delete early;
  EXPECT_EQ(PoolStatistics().OutstandingBytes, before - SizeClassOf(sizeof(int)));
}

// One kind of allocation: makes an object, which frees it again, and the blocks (by the
// bytes asked of the manager) that it takes.
struct AllocationCase {
  const char* name;
  std::vector<std::size_t> requests;
  std::size_t alignment;
  std::function<void*()> make;
  std::function<void(void*)> drop;
};

struct alignas(64) Aligned64 {
  char bytes[64];
};
struct alignas(4096) Aligned4096 {
  char bytes[100];
};

std::vector<AllocationCase> Cases() {
  return {
      {"new", {sizeof(double)}, 16, [] { return new double(1); }, [](void* p) { delete static_cast<double*>(p); }},
      {"new[]", {1000}, 16, [] { return new char[1000]; }, [](void* p) { delete[] static_cast<char*>(p); }},
      {"new of 0 bytes", {1}, 16, [] { return ::operator new(0); }, [](void* p) { ::operator delete(p); }},
      {"nothrow new",
       {300},
       16,
       [] { return ::operator new(300, std::nothrow); },
       [](void* p) { ::operator delete(p, std::nothrow); }},
      {"sized delete", {50}, 16, [] { return ::operator new(50); }, [](void* p) { ::operator delete(p, 50); }},
      {"large new[]", {100000}, 16, [] { return new char[100000]; }, [](void* p) { delete[] static_cast<char*>(p); }},
      {"std::string",
       {sizeof(std::string), 201},
       16,
       [] { return new std::string(200, 'x'); },
       [](void* p) { delete static_cast<std::string*>(p); }},
      {"std::vector",
       {sizeof(std::vector<int>), 4000},
       16,
       [] { return new std::vector<int>(1000, 7); },
       [](void* p) { delete static_cast<std::vector<int>*>(p); }},
      {"aligned new 64",
       {64 + 64},
       64,
       [] { return new Aligned64; },
       [](void* p) { delete static_cast<Aligned64*>(p); }},
      {"aligned new[] 64",
       {3 * 64 + 64},
       64,
       [] { return new Aligned64[3]; },
       [](void* p) { delete[] static_cast<Aligned64*>(p); }},
      {"aligned new 4096",
       {4096 + 4096},
       4096,
       [] { return new Aligned4096; },
       [](void* p) { delete static_cast<Aligned4096*>(p); }},
      {"nothrow aligned new 4096",
       {10 + 4096},
       4096,
       [] { return ::operator new (10, std::align_val_t{4096}, std::nothrow); },
       [](void* p) { ::operator delete (p, std::align_val_t{4096}, std::nothrow); }},
      {"sized aligned delete",
       {70000 + 256},
       256,
       [] { return ::operator new (70000, std::align_val_t{256}); },
       [](void* p) { ::operator delete (p, 70000, std::align_val_t{256}); }},
  };
}

TEST(ProgramAllocator, EveryKindOfAllocationGoesThroughThePools) {
  for (const AllocationCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::size_t classes = 0;
    for (std::size_t bytes : c.requests) classes += SizeClassOf(bytes);
    const TPoolStatistics before = PoolStatistics();
    void* p = c.make();
    const TPoolStatistics during = PoolStatistics();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.alignment, 0u);
    EXPECT_EQ(during.BlocksServed, before.BlocksServed + c.requests.size());
    EXPECT_EQ(during.OutstandingBytes, before.OutstandingBytes + classes);
    c.drop(p);
    EXPECT_EQ(PoolStatistics().OutstandingBytes, before.OutstandingBytes);
  }
}

// The pixels of a big bitmap's band go through the pools like everything else, aligned to a
// large page where the system has them.
TEST(ProgramAllocator, BandPixelsAreServedByTheManager) {
  constexpr std::size_t kBand = 8386560;  // 1170 rows of a full-scale map
  LargePageSize();                        // the system asked once, before counting
  const TPoolStatistics before = PoolStatistics();
  {
    TPixelBlock block(kBand, TPixelBlock::TFill::ForOverwrite);
    const TPoolStatistics during = PoolStatistics();
    EXPECT_EQ(during.BlocksServed, before.BlocksServed + 1);
    EXPECT_GE(during.OutstandingBytes, before.OutstandingBytes + kBand);
    if (block.LargePage() != 0) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Data()) % block.LargePage(), 0u);
    }
    std::memset(block.Data(), 0x3C, kBand);
  }
  EXPECT_EQ(PoolStatistics().OutstandingBytes, before.OutstandingBytes);
}

TEST(ProgramAllocator, AlignedBlockIsUsableToItsEnd) {
  auto* p = new Aligned4096[3];
  std::memset(p, 0x6b, sizeof(Aligned4096) * 3);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&p[2]) % 4096, 0u);
  delete[] p;
}

TEST(ProgramAllocator, RequestThatCannotBeHadRaisesOrAnswersNull) {
  volatile std::size_t huge = std::size_t{1} << 50;
  volatile std::size_t overflowing = SIZE_MAX - 10;
  EXPECT_THROW(static_cast<void>(::operator new(huge)), std::bad_alloc);
  EXPECT_THROW(static_cast<void>(::operator new (huge, std::align_val_t{64})), std::bad_alloc);
  EXPECT_THROW(static_cast<void>(::operator new (overflowing, std::align_val_t{64})), std::bad_alloc);
  EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
  EXPECT_EQ(::operator new[](huge, std::align_val_t{4096}, std::nothrow), nullptr);
}

int handlerCalls = 0;

TEST(ProgramAllocator, NewHandlerIsCalledBeforeGivingUp) {
  handlerCalls = 0;
  std::set_new_handler([] {
    ++handlerCalls;
    std::set_new_handler(nullptr);
  });
  EXPECT_THROW(static_cast<void>(::operator new (std::size_t{1} << 50)), std::bad_alloc);
  EXPECT_EQ(handlerCalls, 1);
}

// Fini-array functions run after the destructors of every static object, of the program
// and of its libraries. The manager must still be in service here: its finalisation comes
// after even this.
[[gnu::destructor]] void CheckManagerOutlivesEverything() {
  const TPoolStatistics before = PoolStatistics();
  auto* late = new std::string(300, 'z');
  const bool pooled = PoolStatistics().OutstandingBytes > before.OutstandingBytes;
  delete late;
  if (before.State != TPoolState::Ready || !pooled) {
    static const char kMessage[] = "pooled manager finalised before the last fini function\n";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(3);
  }
}

}  // namespace
