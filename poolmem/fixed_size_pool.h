#pragma once
// TFixedSizePool: all blocks of one size class, carved out of chunks that come from the
// OS on demand and go back the moment their last block is freed. Allocations are served
// by the last chunk of the available ring, which the frees keep at (about) the fullest,
// so that the other chunks drain.

#include <cstdint>

#include "poolmem/chunk.h"

class TFixedSizePool : public TClassUseOSMemory {
 public:
  // Two ring heads from the OS; TPoolFailure (nothing left behind) when it refuses.
  static TFixedSizePool* Create(TOSMemory& os, std::uint32_t blockSize);
  // Destroys every chunk of both rings, then the ring heads and the pool.
  static void Destroy(TFixedSizePool* pool);

  // A block's start; TPoolFailure, with the pool as it was, when a new chunk cannot be had.
  char* GetBlock();
  void FreeBlock(char* block);
  std::uint32_t ComputeChunkBlocks() const;

  TOSMemory* OS;
  std::uint32_t BlockSize;      // the size class
  TChunk* AvailableChunks;      // ring head: chunks with a free block; the last one serves
  TChunk* RetiredChunks;        // ring head: full chunks, or larger than ChunkBlocks
  std::uint32_t UsedBlocks;     // blocks of this pool in use
  std::uint32_t MaxChunkBlocks; // min(65536 / BlockSize, 20)
  std::uint32_t ChunkBlocks;    // block count of the next chunk to be created

  TFixedSizePool(TOSMemory& os, std::uint32_t blockSize);
};
