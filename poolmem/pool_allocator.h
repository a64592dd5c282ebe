#pragma once
// TPoolAllocator: one pooled memory manager with its process-wide state and its three
// entry points. The program's manager is one constant-initialised instance of it
// (pool_entry_points.h); tests run instances of their own over an OS layer of their own.
//
// States: not set up -> ready (first GetMem creates the manager) -> shutting down
// (Finalise with blocks outstanding) -> direct (the manager destroyed, by Finalise when
// nothing is outstanding or by the FreeMem of the last block; every request then goes
// straight to OSGetMem).

#include <cstddef>
#include <cstdint>

#include "poolmem/manager_lock.h"
#include "poolmem/mem_manager.h"
#include "poolmem/os_memory.h"

enum class TPoolState { NotSetUp, Ready, ShuttingDown, Direct };

struct TPoolStatistics {
  TPoolState State;
  std::uint64_t BlocksServed;    // non-null answers of GetMem, whatever served them
  std::size_t OutstandingBytes;  // size classes of the manager's blocks in use
  std::size_t UsedBlocks;        // pooled blocks in use
  std::size_t ChunkCount;        // chunks holding OS memory
  std::size_t ChunkBytes;        // their memory
};

class TPoolAllocator {
 public:
  // Reads whether the lock is needed; null means IsMultiThread().
  using TMultiThreadFlag = bool (*)();

  constexpr explicit TPoolAllocator(TOSMemory& os, TMultiThreadFlag multiThread = nullptr)
      : OS(&os), MultiThread(multiThread) {}
  TPoolAllocator(const TPoolAllocator&) = delete;
  TPoolAllocator& operator=(const TPoolAllocator&) = delete;

  // PoolGetMem: at least size (>= 1) bytes, 16-aligned, or null.
  void* GetMem(std::size_t size);
  // PoolFreeMem: 0 when freed, 1 when the OS would not take a large block back.
  int FreeMem(void* p);
  // PoolReallocMem: the data moved into a new block of size bytes, or null with p untouched.
  void* ReallocMem(void* p, std::size_t size);
  // The unit's finalisation: from now on the manager is destroyed as soon as nothing is
  // outstanding.
  void Finalise();

  TPoolStatistics Statistics();
  // The pools, for inspection while single-threaded; null unless ready or shutting down.
  TMemManager* Pools() { return Manager; }
  // For tests: whether nobody holds the lock.
  bool LockIsFree();

 private:
  class TLockGuard;

  bool InitManager();
  void DestroyManager();
  TPoolState State() const;

  TOSMemory* OS;
  TMultiThreadFlag MultiThread;
  TManagerLock ManagerLock;  // never allocates; taken only while the flag says so
  bool ManagerReady = false;
  bool ShuttingDown = false;
  bool UseOSDirectly = false;
  std::size_t OutstandingBytes = 0;
  std::uint64_t BlocksServed = 0;
  TMemManager* Manager = nullptr;
};
