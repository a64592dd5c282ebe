#pragma once
// The program's pooled memory manager: its entry points for the memory-manager hook, its
// installation and its finalisation. poolmem_install (pool_install_*.cpp) wires them into
// a program; tests of the pools use TPoolAllocator instances instead.

#include <cstddef>

#include "poolmem/pool_allocator.h"

void* PoolGetMem(std::size_t Size);
int PoolFreeMem(void* P);
void* PoolReallocMem(void* P, std::size_t Size);

// Puts the three entry points into the hook if the default manager is still in place;
// otherwise leaves the hook alone and this manager out of use. True when installed.
bool InstallManager();
// The unit's finalisation: the manager is destroyed now if nothing is outstanding, or by
// the free of the last block.
void FinaliseManager();

// What the program's manager has served and holds: shows that allocations go through it.
TPoolStatistics PoolStatistics();
