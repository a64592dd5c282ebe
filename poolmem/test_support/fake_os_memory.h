#pragma once
// Test helper: the real OS services, counted, with refusals on request.

#include <cstddef>
#include <map>

#include "poolmem/os_memory.h"

class TFakeOSMemory : public TOSMemory {
 public:
  bool HeapExists = true;
  // Heap allocations still granted before every further one is refused; negative: no limit.
  long HeapAllocsLeft = -1;
  bool RefuseReserve = false;
  bool RefuseCommit = false;
  bool RefuseDecommit = false;

  int HeapAllocCalls = 0;
  int ReserveCalls = 0;
  int CommitCalls = 0;
  int DecommitCalls = 0;
  int ReleaseCalls = 0;

  // Blocks and mappings currently held, by start, with their sizes.
  std::map<void*, std::size_t> HeapBlocks;
  std::map<void*, std::size_t> Mappings;

  std::size_t HeapBytes() const { return Sum(HeapBlocks); }
  std::size_t MappedBytes() const { return Sum(Mappings); }

  bool HasProcessHeap() override { return HeapExists; }

  void* HeapAlloc(std::size_t bytes) override {
    ++HeapAllocCalls;
    if (HeapAllocsLeft == 0) return nullptr;
    if (HeapAllocsLeft > 0) --HeapAllocsLeft;
    void* p = TOSMemory::HeapAlloc(bytes);
    if (p) HeapBlocks[p] = bytes;
    return p;
  }

  bool HeapFree(void* p) override {
    HeapBlocks.erase(p);
    return TOSMemory::HeapFree(p);
  }

  void* Reserve(std::size_t bytes) override {
    ++ReserveCalls;
    if (RefuseReserve) return nullptr;
    void* p = TOSMemory::Reserve(bytes);
    if (p) Mappings[p] = bytes;
    return p;
  }

  bool Commit(void* p, std::size_t bytes) override {
    ++CommitCalls;
    return !RefuseCommit && TOSMemory::Commit(p, bytes);
  }

  bool Decommit(void* p, std::size_t bytes) override {
    ++DecommitCalls;
    return !RefuseDecommit && TOSMemory::Decommit(p, bytes);
  }

  bool Release(void* p, std::size_t bytes) override {
    ++ReleaseCalls;
    Mappings.erase(p);
    return TOSMemory::Release(p, bytes);
  }

 private:
  static std::size_t Sum(const std::map<void*, std::size_t>& blocks) {
    std::size_t total = 0;
    for (const auto& [start, bytes] : blocks) total += bytes;
    return total;
  }
};
