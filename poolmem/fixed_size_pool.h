#pragma once
// TFixedSizePool: all blocks of one size class, carved out of chunks that come from the
// OS on demand and go back the moment their last block is freed. Allocations are served
// by the last chunk of the available ring, which the frees keep at (about) the fullest,
// so that the other chunks drain. The common steps are inline: they are the manager's
// fast path.

#include <algorithm>
#include <cstdint>

#include "poolmem/block_layout.h"
#include "poolmem/chunk.h"

class TFixedSizePool : public TClassUseOSMemory {
 public:
  // A pool from the OS; TPoolFailure when it refuses.
  static TFixedSizePool* Create(TOSMemory& os, std::uint32_t blockSize);
  // Destroys every chunk of both rings, then the pool.
  static void Destroy(TFixedSizePool* pool);

  // A block's start; TPoolFailure, with the pool as it was, when a new chunk cannot be had.
  char* GetBlock() {
    if (AvailableChunks.RingEmpty()) return GetBlockFromNewChunk();
    TChunk* chunk = AvailableChunks.Prev;
    char* block = chunk->GetBlock();
    ++UsedBlocks;
    if (chunk->FreeCount == 0 || chunk->BlockCount > ChunkBlocks) Retire(chunk);
    ChunkBlocks = ComputeChunkBlocks();
    return block;
  }

  void FreeBlock(char* block) {
    TChunk* chunk = reinterpret_cast<TChunk*>(LoadWord(block));
    chunk->FreeBlock(block);
    --UsedBlocks;
    if (chunk->UsedCount == 0) {
      TChunk::Destroy(*OS, chunk);
    } else if (chunk->Retired) {
      if (chunk->FreeCount > chunk->ReturnThreshold && chunk->BlockCount <= ChunkBlocks) Return(chunk);
    } else if (chunk->UsedCount > AvailableChunks.Prev->UsedCount) {
      chunk->Unlink();  // the fuller chunk serves from now on
      chunk->InsertAfter(AvailableChunks.Prev);
    }
    ChunkBlocks = ComputeChunkBlocks();
  }

  // 200 blocks for classes up to 64 bytes; else a quarter of the blocks in use, at least
  // 3 and at most MaxChunkBlocks.
  std::uint32_t ComputeChunkBlocks() const {
    if (BlockSize <= 64) return 200;
    return std::min(std::max(UsedBlocks / 4, std::uint32_t{3}), MaxChunkBlocks);
  }

  TOSMemory* OS;
  std::uint32_t BlockSize;       // the size class
  std::uint32_t UsedBlocks;      // blocks of this pool in use
  std::uint32_t MaxChunkBlocks;  // min(65536 / BlockSize, 20)
  std::uint32_t ChunkBlocks;     // block count of the next chunk to be created
  // The ring heads live in the pool itself, which saves a dependent load on every call.
  TChunk AvailableChunks;  // chunks with a free block; the last one serves
  TChunk RetiredChunks;    // full chunks, or larger than ChunkBlocks

  TFixedSizePool(TOSMemory& os, std::uint32_t blockSize);

 private:
  char* GetBlockFromNewChunk();
  // Out of service: the chunk is full or larger than the current chunk size.
  void Retire(TChunk* chunk);
  // Back into service, after the last chunk if it has more blocks in use, else before it.
  void Return(TChunk* chunk);
};
