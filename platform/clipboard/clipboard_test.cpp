#include "platform/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include "platform/clipboard/memory_clipboard.h"
#include "platform/graphics/bitmap.h"
#include "platform/os/exceptions.h"

namespace {

TGlobalMemory BlockOf(std::initializer_list<std::uint8_t> bytes) {
  TGlobalMemory block = TGlobalMemory::Allocate(bytes.size());
  std::uint8_t* p = block.Lock();
  for (std::uint8_t b : bytes) *p++ = b;
  block.Unlock();
  return block;
}

TEST(GlobalMemory, AllocatesZeroedBlocksThatLockAndUnlock) {
  TGlobalMemory block = TGlobalMemory::Allocate(5);
  ASSERT_FALSE(block.IsNull());
  EXPECT_EQ(block.Size(), 5u);
  std::uint8_t* bytes = block.Lock();
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bytes[i], 0);
  EXPECT_EQ(block.Lock(), bytes);
  EXPECT_EQ(block.LockCount(), 2);
  EXPECT_TRUE(block.Unlock());
  EXPECT_TRUE(block.Unlock());
  EXPECT_FALSE(block.Unlock());

  TGlobalMemory moved = std::move(block);
  EXPECT_EQ(moved.Size(), 5u);
  moved.Free();
  EXPECT_TRUE(moved.IsNull());
  EXPECT_EQ(moved.Size(), 0u);
  EXPECT_EQ(moved.Lock(), nullptr);

  TGlobalMemory empty = TGlobalMemory::Allocate(0);
  EXPECT_FALSE(empty.IsNull());
  EXPECT_EQ(empty.Lock(), nullptr);  // nothing to lock
  EXPECT_TRUE(TGlobalMemory::Allocate(SIZE_MAX).IsNull());
}

TEST(GlobalMemory, FailureSeamFailsAllocationsAndLocksWhileItLives) {
  TGlobalMemory block = TGlobalMemory::Allocate(4);
  {
    TGlobalMemoryFailure fail(true, false);
    EXPECT_TRUE(TGlobalMemory::Allocate(4).IsNull());
    EXPECT_NE(block.Lock(), nullptr);
    block.Unlock();
  }
  {
    TGlobalMemoryFailure fail(false, true);
    EXPECT_EQ(block.Lock(), nullptr);
    EXPECT_EQ(block.LockCount(), 0);
  }
  EXPECT_FALSE(TGlobalMemory::Allocate(4).IsNull());
  EXPECT_NE(block.Lock(), nullptr);
}

TEST(MemoryClipboard, OpensOnceWhenNestedAndEachSessionReplacesTheContents) {
  TMemoryClipboard clipboard;
  clipboard.Open();
  clipboard.SetAsHandle(CF_DIB, BlockOf({1, 2}));
  clipboard.SetAsHandle(2, BlockOf({3}));  // same session: both stay
  EXPECT_EQ(clipboard.Opens(), 1);
  clipboard.Close();
  EXPECT_EQ(clipboard.Closes(), 1);
  EXPECT_TRUE(clipboard.HasFormat(CF_DIB));
  EXPECT_TRUE(clipboard.HasFormat(2));

  clipboard.SetAsHandle(2, BlockOf({4, 5, 6}));  // a new session empties the clipboard first
  EXPECT_FALSE(clipboard.HasFormat(CF_DIB));
  TGlobalMemory* data = clipboard.GetAsHandle(2);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Size(), 3u);
  EXPECT_EQ(clipboard.GetAsHandle(CF_DIB), nullptr);
  clipboard.Clear();
  EXPECT_FALSE(clipboard.HasFormat(2));
  EXPECT_EQ(clipboard.OpenCount(), 0);
  clipboard.Close();  // not open: nothing happens
  EXPECT_EQ(clipboard.Opens(), clipboard.Closes());
}

TEST(MemoryClipboard, AssignTakesGraphicsOnlyAndAFailedCopyKeepsTheContents) {
  TMemoryClipboard clipboard;
  clipboard.SetAsHandle(CF_DIB, BlockOf({1}));
  TBitmap bitmap;  // knows no clipboard format
  bitmap.SetSize(2, 2);
  EXPECT_THROW(clipboard.Assign(&bitmap), EInvalidGraphic);
  EXPECT_TRUE(clipboard.HasFormat(CF_DIB));  // a failed copy keeps what was there
  EXPECT_EQ(clipboard.OpenCount(), 0);
  EXPECT_EQ(clipboard.Opens(), clipboard.Closes());
  EXPECT_THROW(clipboard.Assign(nullptr), EConvertError);
}

}  // namespace
