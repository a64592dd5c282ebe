#include "platform/win32/system_clipboard.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/os/global_memory.h"
#include "platform/os/windows_api.h"

namespace {

TGlobalMemory BlockOf(const char* text) {
  TGlobalMemory block = TGlobalMemory::Allocate(std::strlen(text));
  std::memcpy(block.Lock(), text, std::strlen(text));
  block.Unlock();
  return block;
}

}  // namespace

// The clipboard is opened for a window of the program, which then owns the data it sets: the
// system refuses data from a clipboard opened for no window.
TEST(SystemClipboardWin32, TheDataHasAWindowOfTheProgramAsItsOwner) {
  TSystemClipboard clipboard;
  ASSERT_NE(clipboard.Owner(), nullptr);
  clipboard.Open();
  clipboard.SetAsHandle(CF_DIB, BlockOf("packed dib bytes"));
  EXPECT_EQ(GetClipboardOwner(), static_cast<HWND>(clipboard.Owner()));
  DWORD process = 0;
  GetWindowThreadProcessId(GetClipboardOwner(), &process);
  EXPECT_EQ(process, GetCurrentProcessId());
  clipboard.Clear();
  clipboard.Close();
}

// A packed DIB goes onto the system's clipboard in its own format and comes back unchanged.
TEST(SystemClipboardWin32, PackedDibTravelsAsCfDib) {
  TSystemClipboard clipboard;
  clipboard.Open();
  clipboard.SetAsHandle(CF_DIB, BlockOf("packed dib bytes"));
  clipboard.Close();

  clipboard.Open();
  ASSERT_TRUE(clipboard.HasFormat(CF_DIB));
  TGlobalMemory* block = clipboard.GetAsHandle(CF_DIB);
  ASSERT_NE(block, nullptr);
  ASSERT_GE(block->Size(), 16u);
  EXPECT_EQ(std::memcmp(block->Lock(), "packed dib bytes", 16), 0);
  block->Unlock();
  clipboard.Clear();
  EXPECT_FALSE(clipboard.HasFormat(CF_DIB));
  clipboard.Close();
}
