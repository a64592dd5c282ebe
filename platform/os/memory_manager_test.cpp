#include "platform/os/memory_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>

// Nothing in this test program allocates through the hook (it keeps the C++ library's
// operator new), so the tests may swap managers freely.

namespace {

void* NoGetMem(std::size_t) { return nullptr; }
int NoFreeMem(void*) { return 1; }
void* NoReallocMem(void*, std::size_t) { return nullptr; }

class MemoryManagerHook : public ::testing::Test {
 protected:
  void TearDown() override { SetMemoryManager(DefaultMemoryManager()); }
};

TEST_F(MemoryManagerHook, StartsWithTheDefaultManager) {
  TMemoryManager current;
  GetMemoryManager(current);
  EXPECT_EQ(current.GetMem, DefaultMemoryManager().GetMem);
  EXPECT_EQ(current.FreeMem, DefaultMemoryManager().FreeMem);
  EXPECT_EQ(current.ReallocMem, DefaultMemoryManager().ReallocMem);
  EXPECT_FALSE(IsMemoryManagerSet());
}

TEST_F(MemoryManagerHook, DefaultManagerServesAlignedBlocksAndKeepsDataOnResize) {
  const TMemoryManager& manager = DefaultMemoryManager();
  auto* p = static_cast<char*>(manager.GetMem(100));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % kMemoryManagerAlignment, 0u);
  std::memset(p, 0x5a, 100);
  p = static_cast<char*>(manager.ReallocMem(p, 100000));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0x5a);
  EXPECT_EQ(manager.FreeMem(p), 0);
}

TEST_F(MemoryManagerHook, SetManagerIsInPlaceUntilReplaced) {
  SetMemoryManager(TMemoryManager{NoGetMem, NoFreeMem, NoReallocMem});
  TMemoryManager current;
  GetMemoryManager(current);
  EXPECT_EQ(current.GetMem, &NoGetMem);
  EXPECT_EQ(current.FreeMem, &NoFreeMem);
  EXPECT_EQ(current.ReallocMem, &NoReallocMem);
  EXPECT_TRUE(IsMemoryManagerSet());

  // A manager that differs from the default in one entry point only is still another one.
  TMemoryManager mixed = DefaultMemoryManager();
  mixed.ReallocMem = NoReallocMem;
  SetMemoryManager(mixed);
  EXPECT_TRUE(IsMemoryManagerSet());

  SetMemoryManager(DefaultMemoryManager());
  EXPECT_FALSE(IsMemoryManagerSet());
}

TEST(MultiThreadFlag, IsSetOnceASecondThreadHasRun) {
  std::thread([] {}).join();
  EXPECT_TRUE(IsMultiThread());
}

}  // namespace
