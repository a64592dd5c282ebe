#include "poolmem/pool_entry_points.h"

#include <gtest/gtest.h>

#include "platform/os/memory_manager.h"
#include "poolmem/block_layout.h"

// This test program keeps the C++ library's operator new, so the hook may be changed
// here without moving the test runner's own allocations.

namespace {

void* OtherGetMem(std::size_t) { return nullptr; }
int OtherFreeMem(void*) { return 1; }
void* OtherReallocMem(void*, std::size_t) { return nullptr; }

class Installation : public ::testing::Test {
 protected:
  void TearDown() override { SetMemoryManager(DefaultMemoryManager()); }
};

TEST_F(Installation, ReplacesTheDefaultManager) {
  EXPECT_TRUE(InstallManager());
  TMemoryManager current;
  GetMemoryManager(current);
  EXPECT_EQ(current.GetMem, &PoolGetMem);
  EXPECT_EQ(current.FreeMem, &PoolFreeMem);
  EXPECT_EQ(current.ReallocMem, &PoolReallocMem);
  EXPECT_TRUE(IsMemoryManagerSet());
}

TEST_F(Installation, StaysOutWhenAnotherManagerIsInPlace) {
  SetMemoryManager(TMemoryManager{OtherGetMem, OtherFreeMem, OtherReallocMem});
  EXPECT_FALSE(InstallManager());
  TMemoryManager current;
  GetMemoryManager(current);
  EXPECT_EQ(current.GetMem, &OtherGetMem);
  EXPECT_EQ(current.FreeMem, &OtherFreeMem);
  EXPECT_EQ(current.ReallocMem, &OtherReallocMem);
}

TEST(ProgramManager, EntryPointsServeThroughTheProgramsPools) {
  const TPoolStatistics before = PoolStatistics();
  void* p = PoolGetMem(100);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(StoredSize(p), 128u);
  TPoolStatistics now = PoolStatistics();
  EXPECT_EQ(now.State, TPoolState::Ready);
  EXPECT_EQ(now.BlocksServed, before.BlocksServed + 1);
  EXPECT_EQ(now.OutstandingBytes, before.OutstandingBytes + 128);

  p = PoolReallocMem(p, 1000);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(PoolStatistics().OutstandingBytes, before.OutstandingBytes + SizeClassOf(1000));
  EXPECT_EQ(PoolFreeMem(p), 0);
  now = PoolStatistics();
  EXPECT_EQ(now.OutstandingBytes, before.OutstandingBytes);
  EXPECT_EQ(now.BlocksServed, before.BlocksServed + 2);
}

}  // namespace
