#include "platform/graphics/pixel_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/os/large_pages.h"

namespace {

using TFill = TPixelBlock::TFill;

bool AllBytesAre(const TPixelBlock& block, std::uint8_t value) {
  return std::all_of(block.Data(), block.Data() + block.Size(), [&](std::uint8_t b) { return b == value; });
}

// A band of a full-scale map (1170 rows of 7168 bytes, 8 MiB less 2 KiB), a band's last part,
// a window strip and a small bitmap.
constexpr std::size_t kSizes[] = {8386560, 4214784, 1024 * 1024 * 3, 4096, 1};

TEST(PixelBlock, ZeroedBlocksAreZeroAlsoOverMemoryThatHeldOtherBytes) {
  for (const std::size_t size : kSizes) {
    SCOPED_TRACE(size);
    {
      TPixelBlock used(size, TFill::ForOverwrite);
      std::memset(used.Data(), 0x5A, size);
    }
    const TPixelBlock block(size, TFill::Zeros);
    ASSERT_EQ(block.Size(), size);
    EXPECT_TRUE(AllBytesAre(block, 0));
  }
}

TEST(PixelBlock, LargeBlocksStartOnALargePageAndSmallOnesAreOrdinary) {
  const std::size_t page = LargePageSize();
  for (const std::size_t size : kSizes) {
    SCOPED_TRACE(size);
    TPixelBlock block(size, TFill::ForOverwrite);
    std::memset(block.Data(), 0x11, size);                              // every byte is the block's own
    if (page != 0 && size >= page && size >= (std::size_t{2} << 20)) {  // 2 MiB: the least block advised
      EXPECT_EQ(block.LargePage(), page);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Data()) % page, 0u);
    } else {
      EXPECT_EQ(block.LargePage(), 0u);
    }
  }
}

TEST(PixelBlock, ClonesHoldTheSameBytesAndMovesLeaveNothingBehind) {
  TPixelBlock block(4214784, TFill::ForOverwrite);
  for (std::size_t i = 0; i < block.Size(); ++i) block.Data()[i] = static_cast<std::uint8_t>(i * 7);
  const TPixelBlock copy = block.Clone();
  ASSERT_EQ(copy.Size(), block.Size());
  EXPECT_NE(copy.Data(), block.Data());
  EXPECT_EQ(std::memcmp(copy.Data(), block.Data(), block.Size()), 0);

  const std::uint8_t* data = block.Data();
  TPixelBlock moved(std::move(block));
  EXPECT_EQ(moved.Data(), data);
  EXPECT_TRUE(block.Empty());
  EXPECT_EQ(block.Data(), nullptr);
  block = std::move(moved);
  EXPECT_EQ(block.Data(), data);
  EXPECT_TRUE(moved.Empty());
  EXPECT_TRUE(TPixelBlock(0, TFill::Zeros).Empty());
  EXPECT_TRUE(TPixelBlock().Clone().Empty());
}

TEST(LargePages, AdviceKeepsTheContentsOfAnyRange) {
  TPixelBlock block(4214784, TFill::ForOverwrite);
  for (std::size_t i = 0; i < block.Size(); ++i) block.Data()[i] = static_cast<std::uint8_t>(i);
  AdviseLargePages(block.Data() + 1, block.Size() - 1);
  AdviseLargePages(block.Data(), 10);
  for (std::size_t i = 0; i < block.Size(); i += 4093) ASSERT_EQ(block.Data()[i], static_cast<std::uint8_t>(i)) << i;
}

}  // namespace
