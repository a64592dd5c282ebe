#pragma once
// The run-time memory-manager hook: a record of three entry points through which the
// program's global operator new/delete family allocates (platform/operator_new.cpp).
// It starts out as the default manager on the C heap; a replacement is installed with
// SetMemoryManager before the program starts a second thread.

#include <cstddef>
#if !defined(_WIN32)
#include <sys/single_threaded.h>
#endif

struct TMemoryManager {
  // A block of at least Size bytes (Size >= 1), aligned to 16 bytes, or null.
  void* (*GetMem)(std::size_t Size);
  // 0 when P (a block of this manager) was freed, non-zero on failure.
  int (*FreeMem)(void* P);
  // The block moved or grown to Size bytes (Size >= 1, P not null), or null with P untouched.
  void* (*ReallocMem)(void* P, std::size_t Size);
};

// Every manager hands out blocks aligned to this; operator new serves stricter
// alignments on top of it.
inline constexpr std::size_t kMemoryManagerAlignment = 16;

void GetMemoryManager(TMemoryManager& MemMgr);
void SetMemoryManager(const TMemoryManager& MemMgr);
// True when the manager in place is not the default one.
bool IsMemoryManagerSet();
// The default manager: malloc, free, realloc.
const TMemoryManager& DefaultMemoryManager();

// True once the process has (had) a second thread: set before the new thread runs, so that a
// manager that locks only while it is true never races. On Windows it is our own flag
// (multi_thread_win32.cpp); on glibc the C library's.
#if defined(_WIN32)
bool IsMultiThread();
#else
inline bool IsMultiThread() { return !__libc_single_threaded; }
#endif

namespace memory_hook_detail {
// The manager in place. Constant-initialised, so it is valid before any constructor runs.
extern TMemoryManager CurrentManager;
}  // namespace memory_hook_detail
