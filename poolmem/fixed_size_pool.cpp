#include "poolmem/fixed_size_pool.h"

TFixedSizePool::TFixedSizePool(TOSMemory& os, std::uint32_t blockSize)
    : OS(&os),
      BlockSize(blockSize),
      AvailableChunks(nullptr),
      RetiredChunks(nullptr),
      UsedBlocks(0),
      MaxChunkBlocks(std::min(65536 / blockSize, std::uint32_t{20})),
      ChunkBlocks(0) {
  ChunkBlocks = ComputeChunkBlocks();
}

TFixedSizePool* TFixedSizePool::Create(TOSMemory& os, std::uint32_t blockSize) {
  TFixedSizePool* pool = NewInstance<TFixedSizePool>(os, os, blockSize);
  try {
    pool->AvailableChunks = TChunk::Create(os, static_cast<std::uint16_t>(blockSize), 0);
    pool->RetiredChunks = TChunk::Create(os, static_cast<std::uint16_t>(blockSize), 0);
  } catch (const TPoolFailure&) {
    Destroy(pool);
    throw;
  }
  return pool;
}

void TFixedSizePool::Destroy(TFixedSizePool* pool) {
  TOSMemory& os = *pool->OS;
  for (TChunk* head : {pool->AvailableChunks, pool->RetiredChunks}) {
    if (!head) continue;
    while (!head->RingEmpty()) TChunk::Destroy(os, head->Next);
    TChunk::Destroy(os, head);
  }
  FreeInstance(os, pool);
}

char* TFixedSizePool::GetBlockFromNewChunk() {
  TChunk* chunk = TChunk::Create(*OS, static_cast<std::uint16_t>(BlockSize), ChunkBlocks);
  char* block = chunk->GetBlock();
  ++UsedBlocks;
  chunk->InsertAfter(AvailableChunks);
  ChunkBlocks = ComputeChunkBlocks();
  return block;
}

void TFixedSizePool::Retire(TChunk* chunk) {
  chunk->Unlink();
  chunk->Retired = true;
  chunk->InsertAfter(RetiredChunks->Prev);
}

void TFixedSizePool::Return(TChunk* chunk) {
  chunk->Retired = false;
  chunk->Unlink();
  TChunk* last = AvailableChunks->Prev;
  if (last == AvailableChunks || last->UsedCount < chunk->UsedCount) {
    chunk->InsertAfter(last);  // the only member, or the new last one
  } else {
    chunk->InsertAfter(last->Prev);  // just before the last one
  }
}
