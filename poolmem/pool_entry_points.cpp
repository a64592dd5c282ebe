#include "poolmem/pool_entry_points.h"

#include "platform/os/memory_manager.h"

namespace {
// Constant-initialised and trivially destructible: valid before the first constructor
// and after the last destructor.
constinit TPoolAllocator ProgramManager(SystemOSMemory);
}  // namespace

void* PoolGetMem(std::size_t Size) { return ProgramManager.GetMem(Size); }
int PoolFreeMem(void* P) { return ProgramManager.FreeMem(P); }
void* PoolReallocMem(void* P, std::size_t Size) { return ProgramManager.ReallocMem(P, Size); }

bool InstallManager() {
  if (IsMemoryManagerSet()) return false;
  SetMemoryManager(TMemoryManager{PoolGetMem, PoolFreeMem, PoolReallocMem});
  return true;
}

void FinaliseManager() { ProgramManager.Finalise(); }

TPoolStatistics PoolStatistics() { return ProgramManager.Statistics(); }
