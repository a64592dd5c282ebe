#include "poolmem/pool_allocator.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/os/memory_manager.h"

// The program's instance is never destroyed: it must serve frees after every destructor.
static_assert(std::is_trivially_destructible_v<TPoolAllocator>);

// Reads the flag once and remembers the answer, so that unlocking pairs with locking even
// if the flag changes in between.
class TPoolAllocator::TLockGuard {
 public:
  explicit TLockGuard(TPoolAllocator& allocator)
      : lock_((allocator.MultiThread ? allocator.MultiThread() : IsMultiThread()) ? &allocator.ManagerLock : nullptr) {
    if (lock_) lock_->Enter();
  }
  ~TLockGuard() {
    if (lock_) lock_->Leave();
  }
  TLockGuard(const TLockGuard&) = delete;
  TLockGuard& operator=(const TLockGuard&) = delete;

 private:
  TManagerLock* lock_;
};

// Runs under the lock. When the OS refuses the manager's own objects, nothing is kept and
// the next call tries again.
bool TPoolAllocator::InitManager() {
  if (!OS->HasProcessHeap()) return false;
  try {
    Manager = TMemManager::Create(*OS);
  } catch (const TPoolFailure&) {
    return false;
  }
  ManagerReady = true;
  return true;
}

void TPoolAllocator::DestroyManager() {
  if (Manager) TMemManager::Destroy(Manager);
  Manager = nullptr;
  UseOSDirectly = true;
}

void* TPoolAllocator::GetMem(std::size_t size) {
  TLockGuard lock(*this);
  void* p;
  if (UseOSDirectly) {
    p = OSGetMem(*OS, size);
  } else {
    if (!ManagerReady && !InitManager()) return nullptr;
    try {
      p = Manager->GetBlock(size, OutstandingBytes);
    } catch (const TPoolFailure&) {
      return nullptr;
    }
  }
  if (p) ++BlocksServed;
  return p;
}

int TPoolAllocator::FreeMem(void* p) {
  TLockGuard lock(*this);
  if (UseOSDirectly) {
    OSFreeMem(*OS, p);  // unreported, as there is no one left to tell
    return 0;
  }
  int result = 0;
  try {
    Manager->FreeBlock(p, OutstandingBytes);
  } catch (const TPoolFailure&) {
    result = 1;
  }
  if (ShuttingDown && OutstandingBytes == 0) DestroyManager();
  return result;
}

void* TPoolAllocator::ReallocMem(void* p, std::size_t size) {
  void* q = GetMem(size);
  if (!q) return nullptr;
  // p is the caller's until it is freed, so the copy needs no lock. While p is a pooled
  // block it keeps the manager alive, and once the manager is gone every block is an OS
  // block: the flag cannot change under us.
  const std::size_t stored = StoredSize(p);
  const bool pooled = !UseOSDirectly && stored <= kMaxPooledClass;
  const std::size_t usable = pooled ? stored - kBlockHeaderBytes : stored;
  std::memcpy(q, p, std::min(size, usable));
  FreeMem(p);
  return q;
}

void TPoolAllocator::Finalise() {
  TLockGuard lock(*this);
  ShuttingDown = true;
  if (!UseOSDirectly && OutstandingBytes == 0) DestroyManager();
}

TPoolState TPoolAllocator::State() const {
  if (UseOSDirectly) return TPoolState::Direct;
  if (!ManagerReady) return TPoolState::NotSetUp;
  return ShuttingDown ? TPoolState::ShuttingDown : TPoolState::Ready;
}

TPoolStatistics TPoolAllocator::Statistics() {
  TLockGuard lock(*this);
  TPoolStatistics stats{State(), BlocksServed, OutstandingBytes, 0, 0, 0};
  if (!Manager) return stats;
  for (const TFixedSizePool* pool : Manager->Pools) {
    stats.UsedBlocks += pool->UsedBlocks;
    for (const TChunk* head : {&pool->AvailableChunks, &pool->RetiredChunks}) {
      for (const TChunk* chunk = head->Next; chunk != head; chunk = chunk->Next) {
        ++stats.ChunkCount;
        stats.ChunkBytes += std::size_t{chunk->BlockCount} * chunk->BlockSize;
      }
    }
  }
  return stats;
}

bool TPoolAllocator::LockIsFree() {
  if (!ManagerLock.TryEnter()) return false;
  ManagerLock.Leave();
  return true;
}
