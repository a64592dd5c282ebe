// The global operator new/delete family, calling through the memory-manager hook.
// Linked only into programs whose every allocation must go through the hook (tolvane)
// and into their tests; everything else keeps the C++ library's own operators.
//
// Alignment: every manager gives 16-byte aligned blocks. A request for a stricter
// alignment A takes Size + A bytes, places the caller's block at the first A-aligned
// address at least 8 bytes past the manager's block, and keeps the manager's pointer
// in the 8 bytes just before the caller's block, where the aligned delete finds it.
// Since the manager's block is 16-aligned, the aligned start is at most A bytes in,
// so Size + A bytes always suffice.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/os/memory_manager.h"

namespace {

using memory_hook_detail::CurrentManager;

// The standard loop: try, let the new-handler free memory, else throw.
void* AllocateOrThrow(std::size_t size) {
  if (size == 0) size = 1;  // every operator new answers a distinct pointer
  for (;;) {
    if (void* p = CurrentManager.GetMem(size)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

// A manager that cannot free a block it handed out is broken beyond repair, and
// operator delete cannot report it: say so without allocating, and stop.
[[noreturn]] void InvalidPointer() {
  static const char kMessage[] = "Invalid pointer operation\n";
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  std::abort();
}

void Release(void* p) noexcept {
  if (p && CurrentManager.FreeMem(p) != 0) InvalidPointer();
}

bool NeedsOverAlignment(std::align_val_t alignment) {
  return static_cast<std::size_t>(alignment) > kMemoryManagerAlignment;
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
  if (!NeedsOverAlignment(alignment)) return AllocateOrThrow(size);
  const std::size_t align = static_cast<std::size_t>(alignment);
  if (size > SIZE_MAX - align) throw std::bad_alloc();
  char* raw = static_cast<char*>(AllocateOrThrow(size + align));
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t target = (start + sizeof(void*) + align - 1) & ~(align - 1);
  char* aligned = raw + (target - start);
  std::memcpy(aligned - sizeof(void*), &raw, sizeof raw);
  return aligned;
}

void ReleaseAligned(void* p, std::align_val_t alignment) noexcept {
  if (!p || !NeedsOverAlignment(alignment)) return Release(p);
  void* raw;
  std::memcpy(&raw, static_cast<char*>(p) - sizeof(void*), sizeof raw);
  Release(raw);
}

template <class Allocate>
void* NoThrow(Allocate allocate) noexcept {
  try {
    return allocate();
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return NoThrow([=] { return AllocateOrThrow(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return NoThrow([=] { return AllocateOrThrow(size); });
}

void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return NoThrow([=] { return AllocateAlignedOrThrow(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return NoThrow([=] { return AllocateAlignedOrThrow(size, alignment); });
}

void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

void operator delete(void* p, std::align_val_t alignment) noexcept { ReleaseAligned(p, alignment); }
void operator delete[](void* p, std::align_val_t alignment) noexcept { ReleaseAligned(p, alignment); }
void operator delete(void* p, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  ReleaseAligned(p, alignment);
}
void operator delete[](void* p, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  ReleaseAligned(p, alignment);
}
void operator delete(void* p, std::size_t, std::align_val_t alignment) noexcept { ReleaseAligned(p, alignment); }
void operator delete[](void* p, std::size_t, std::align_val_t alignment) noexcept { ReleaseAligned(p, alignment); }
