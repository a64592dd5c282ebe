#include "poolmem/os_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "poolmem/block_layout.h"
#include "poolmem/test_support/fake_os_memory.h"

namespace {

struct BoundaryCase {
  std::size_t bytes;
  bool mapped;
};

class OSBlockBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(OSBlockBoundary, ComesFromTheHeapBelowTheLimitAndFromAMappingAtIt) {
  const BoundaryCase c = GetParam();
  TFakeOSMemory os;
  auto* p = static_cast<char*>(OSGetMem(os, c.bytes));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
  EXPECT_EQ(StoredSize(p), c.bytes);
  std::memset(p, 0xa5, c.bytes);
  EXPECT_EQ(os.HeapBytes(), c.mapped ? 0 : c.bytes + kBlockHeaderBytes);
  EXPECT_EQ(os.MappedBytes(), c.mapped ? c.bytes + kBlockHeaderBytes : 0);
  EXPECT_EQ(os.CommitCalls, c.mapped ? 1 : 0);

  EXPECT_TRUE(OSFreeMem(os, p));
  EXPECT_EQ(os.DecommitCalls, c.mapped ? 1 : 0);
  EXPECT_TRUE(os.HeapBlocks.empty());
  EXPECT_TRUE(os.Mappings.empty());
}

INSTANTIATE_TEST_SUITE_P(AtTheLimit, OSBlockBoundary,
                         ::testing::Values(BoundaryCase{1, false}, BoundaryCase{65531, false},
                                           BoundaryCase{65532, true}, BoundaryCase{1 << 20, true}),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param.bytes); });

TEST(OSMemory, RefusedCommitGivesTheReservationBack) {
  TFakeOSMemory os;
  os.RefuseCommit = true;
  EXPECT_EQ(OSGetMem(os, 100000), nullptr);
  EXPECT_EQ(os.ReserveCalls, 1);
  EXPECT_EQ(os.ReleaseCalls, 1);
  EXPECT_TRUE(os.Mappings.empty());
}

TEST(OSMemory, RefusalsAnswerNull) {
  TFakeOSMemory os;
  os.HeapAllocsLeft = 0;
  os.RefuseReserve = true;
  EXPECT_EQ(OSGetMem(os, 100), nullptr);
  EXPECT_EQ(OSGetMem(os, 100000), nullptr);
  EXPECT_EQ(os.CommitCalls, 0);
}

TEST(OSMemory, SizesThatCannotBeHadAreRefusedBeforeAskingTheOS) {
  TFakeOSMemory os;
  EXPECT_EQ(OSGetMem(os, SIZE_MAX), nullptr);
  EXPECT_EQ(OSGetMem(os, SIZE_MAX - kBlockHeaderBytes + 1), nullptr);
  EXPECT_EQ(os.ReserveCalls, 0);
}

TEST(OSMemory, MappingIsReleasedOnlyAfterItWasDecommitted) {
  TFakeOSMemory os;
  void* p = OSGetMem(os, 70000);
  ASSERT_NE(p, nullptr);
  os.RefuseDecommit = true;
  EXPECT_FALSE(OSFreeMem(os, p));
  EXPECT_EQ(os.ReleaseCalls, 0);
  os.RefuseDecommit = false;
  EXPECT_TRUE(OSFreeMem(os, p));
  EXPECT_TRUE(os.Mappings.empty());
}

}  // namespace
