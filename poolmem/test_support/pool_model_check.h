#pragma once
// Test helper: blocks with checkable contents, and a check of a manager's pools against
// the blocks that a test believes to be in use.

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "poolmem/block_layout.h"
#include "poolmem/pool_allocator.h"
#include "poolmem/test_support/pool_test_support.h"

struct TLiveBlock {
  char* p;
  std::size_t size;
  std::uint8_t tag;
};

inline void FillBlock(const TLiveBlock& b) { std::memset(b.p, b.tag, b.size); }

// Whether the first bytes of a block all hold its tag.
inline bool BlockIntact(const TLiveBlock& b, std::size_t bytes) {
  std::uint64_t word;
  std::memset(&word, b.tag, sizeof word);
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t got;
    std::memcpy(&got, b.p + i, 8);
    if (got != word) return false;
  }
  for (; i < bytes; ++i) {
    if (static_cast<std::uint8_t>(b.p[i]) != b.tag) return false;
  }
  return true;
}

// Checks the pools' counters and rings against the blocks in use; empty when all agree.
inline std::string CheckPools(TPoolAllocator& manager, const std::vector<TLiveBlock>& live) {
  std::ostringstream err;
  TMemManager* pools = manager.Pools();
  if (!pools) return "no manager";
  std::vector<std::uint32_t> usedPerPool(kPoolCount + 1, 0);
  std::size_t outstanding = 0, pooledBlocks = 0;
  for (const TLiveBlock& b : live) {
    const std::size_t sizeClass = SizeClassOf(b.size);
    outstanding += sizeClass;
    if (StoredSize(b.p) != sizeClass) err << "block of " << b.size << " stores " << StoredSize(b.p) << "; ";
    if (!BlockIntact(b, b.size)) err << "block of " << b.size << " overwritten; ";
    if (sizeClass > kMaxPooledClass) continue;
    ++usedPerPool[sizeClass / kSizeClassStep];
    ++pooledBlocks;
    const TChunk* chunk = ChunkOf(b.p);
    const char* start = b.p - kBlockHeaderBytes;
    if (chunk->BlockSize != sizeClass || start < chunk->Memory ||
        start >= chunk->Memory + std::size_t{chunk->BlockCount} * chunk->BlockSize ||
        (start - chunk->Memory) % sizeClass != 0) {
      err << "block of " << b.size << " not in its chunk; ";
    }
  }
  const TPoolStatistics stats = manager.Statistics();
  if (stats.OutstandingBytes != outstanding)
    err << "outstanding " << stats.OutstandingBytes << " != " << outstanding << "; ";
  if (stats.UsedBlocks != pooledBlocks) err << "used blocks " << stats.UsedBlocks << " != " << pooledBlocks << "; ";
  for (std::size_t i = 1; i <= kPoolCount; ++i) {
    const TFixedSizePool& pool = pools->PoolOf(i * kSizeClassStep);
    if (pool.UsedBlocks != usedPerPool[i]) err << "pool " << i * 16 << " uses " << pool.UsedBlocks << "; ";
    std::uint32_t inChunks = 0;
    for (const TChunk* head : {&pool.AvailableChunks, &pool.RetiredChunks}) {
      const bool retiredRing = head == &pool.RetiredChunks;
      for (const TChunk* c = head->Next; c != head; c = c->Next) {
        inChunks += c->UsedCount;
        if (c->Next->Prev != c) err << "broken ring in pool " << i * 16 << "; ";
        if (c->Retired != retiredRing) err << "retired flag wrong in pool " << i * 16 << "; ";
        if (c->UsedCount == 0) err << "empty chunk kept in pool " << i * 16 << "; ";
        if (c->UsedCount + c->FreeCount != c->BlockCount) err << "chunk counts disagree in pool " << i * 16 << "; ";
        if (!retiredRing && c->FreeCount == 0) err << "full chunk available in pool " << i * 16 << "; ";
        if (c->BlockSize != pool.BlockSize) err << "chunk of wrong size in pool " << i * 16 << "; ";
      }
    }
    if (inChunks != pool.UsedBlocks) err << "pool " << i * 16 << " chunks use " << inChunks << "; ";
  }
  return err.str();
}
