#pragma once
// TMemManager: the 1024 pools, one per size class 16 * i, and the large blocks that go
// straight to the OS. Not locked; TPoolAllocator serialises the calls.

#include <array>
#include <cstddef>

#include "poolmem/block_layout.h"
#include "poolmem/fixed_size_pool.h"

class TMemManager : public TClassUseOSMemory {
 public:
  // The manager and all its pools; TPoolFailure, with nothing left behind, when the OS refuses.
  static TMemManager* Create(TOSMemory& os);
  static void Destroy(TMemManager* manager);

  // A caller's pointer for size bytes; adds the block's size class to outstandingBytes.
  // TPoolFailure when the OS refuses, with outstandingBytes as it was.
  void* GetBlock(std::size_t size, std::size_t& outstandingBytes) {
    if (size > kMaxPooledClass - kBlockHeaderBytes) return GetLargeBlock(size, outstandingBytes);
    const std::size_t sizeClass = SizeClassOf(size);
    void* user = PoolOf(sizeClass).GetBlock() + kBlockHeaderBytes;
    SetStoredSize(user, sizeClass);
    outstandingBytes += sizeClass;
    return user;
  }

  // Frees a pointer of GetBlock and subtracts its size class from outstandingBytes.
  // TPoolFailure when the OS will not take a large block back.
  void FreeBlock(void* p, std::size_t& outstandingBytes) {
    const std::size_t sizeClass = StoredSize(p);
    outstandingBytes -= sizeClass;
    if (sizeClass > kMaxPooledClass) return FreeLargeBlock(p);
    PoolOf(sizeClass).FreeBlock(static_cast<char*>(p) - kBlockHeaderBytes);
  }

  // The pool of a size class (a multiple of 16, 16 to 16384).
  TFixedSizePool& PoolOf(std::size_t sizeClass) { return *Pools[sizeClass / kSizeClassStep - 1]; }

  TOSMemory* OS;
  std::array<TFixedSizePool*, kPoolCount> Pools;  // Pools[i - 1]: the pool of class 16 * i

  explicit TMemManager(TOSMemory& os) : OS(&os), Pools{} {}

 private:
  void* GetLargeBlock(std::size_t size, std::size_t& outstandingBytes);
  void FreeLargeBlock(void* p);
};
