#include "poolmem/fixed_size_pool.h"

TFixedSizePool::TFixedSizePool(TOSMemory& os, std::uint32_t blockSize)
    : OS(&os),
      BlockSize(blockSize),
      UsedBlocks(0),
      MaxChunkBlocks(std::min(65536 / blockSize, std::uint32_t{20})),
      ChunkBlocks(0),
      AvailableChunks(static_cast<std::uint16_t>(blockSize), 0),
      RetiredChunks(static_cast<std::uint16_t>(blockSize), 0) {
  ChunkBlocks = ComputeChunkBlocks();
}

TFixedSizePool* TFixedSizePool::Create(TOSMemory& os, std::uint32_t blockSize) {
  return NewInstance<TFixedSizePool>(os, os, blockSize);
}

void TFixedSizePool::Destroy(TFixedSizePool* pool) {
  TOSMemory& os = *pool->OS;
  for (TChunk* head : {&pool->AvailableChunks, &pool->RetiredChunks}) {
    while (!head->RingEmpty()) TChunk::Destroy(os, head->Next);
  }
  FreeInstance(os, pool);
}

char* TFixedSizePool::GetBlockFromNewChunk() {
  TChunk* chunk = TChunk::Create(*OS, static_cast<std::uint16_t>(BlockSize), ChunkBlocks);
  char* block = chunk->GetBlock();
  ++UsedBlocks;
  chunk->InsertAfter(&AvailableChunks);
  ChunkBlocks = ComputeChunkBlocks();
  return block;
}

void TFixedSizePool::Retire(TChunk* chunk) {
  chunk->Unlink();
  chunk->Retired = true;
  chunk->InsertAfter(RetiredChunks.Prev);
}

void TFixedSizePool::Return(TChunk* chunk) {
  chunk->Retired = false;
  chunk->Unlink();
  TChunk* last = AvailableChunks.Prev;
  if (last == &AvailableChunks || last->UsedCount < chunk->UsedCount) {
    chunk->InsertAfter(last);  // the only member, or the new last one
  } else {
    chunk->InsertAfter(last->Prev);  // just before the last one
  }
}
