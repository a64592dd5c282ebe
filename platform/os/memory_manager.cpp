#include "platform/os/memory_manager.h"

#include <cstdlib>

namespace {

void* SysGetMem(std::size_t Size) { return std::malloc(Size); }

int SysFreeMem(void* P) {
  std::free(P);
  return 0;
}

void* SysReallocMem(void* P, std::size_t Size) { return std::realloc(P, Size); }

constexpr TMemoryManager kDefaultManager{SysGetMem, SysFreeMem, SysReallocMem};

static_assert(alignof(std::max_align_t) >= kMemoryManagerAlignment,
              "malloc must give the alignment that every manager promises");

}  // namespace

namespace memory_hook_detail {
constinit TMemoryManager CurrentManager = kDefaultManager;
}  // namespace memory_hook_detail

using memory_hook_detail::CurrentManager;

void GetMemoryManager(TMemoryManager& MemMgr) { MemMgr = CurrentManager; }

void SetMemoryManager(const TMemoryManager& MemMgr) { CurrentManager = MemMgr; }

bool IsMemoryManagerSet() {
  return CurrentManager.GetMem != kDefaultManager.GetMem || CurrentManager.FreeMem != kDefaultManager.FreeMem ||
         CurrentManager.ReallocMem != kDefaultManager.ReallocMem;
}

const TMemoryManager& DefaultMemoryManager() { return kDefaultManager; }
