#include "poolmem/fixed_size_pool.h"

#include <algorithm>

#include "poolmem/block_layout.h"

namespace {

constexpr std::uint32_t kSmallClassLimit = 64;
constexpr std::uint32_t kSmallChunkBlocks = 200;
constexpr std::uint32_t kMinChunkBlocks = 3;
constexpr std::uint32_t kMaxChunkBlocks = 20;
constexpr std::uint32_t kMaxChunkBytes = 65536;

}  // namespace

TFixedSizePool::TFixedSizePool(TOSMemory& os, std::uint32_t blockSize)
    : OS(&os),
      BlockSize(blockSize),
      AvailableChunks(nullptr),
      RetiredChunks(nullptr),
      UsedBlocks(0),
      MaxChunkBlocks(std::min(kMaxChunkBytes / blockSize, kMaxChunkBlocks)),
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

std::uint32_t TFixedSizePool::ComputeChunkBlocks() const {
  if (BlockSize <= kSmallClassLimit) return kSmallChunkBlocks;
  return std::min(std::max(UsedBlocks / 4, kMinChunkBlocks), MaxChunkBlocks);
}

char* TFixedSizePool::GetBlock() {
  char* block;
  if (AvailableChunks->RingEmpty()) {
    TChunk* chunk = TChunk::Create(*OS, static_cast<std::uint16_t>(BlockSize), ChunkBlocks);
    block = chunk->GetBlock();
    ++UsedBlocks;
    chunk->InsertAfter(AvailableChunks);
  } else {
    TChunk* chunk = AvailableChunks->Prev;
    block = chunk->GetBlock();
    ++UsedBlocks;
    if (chunk->FreeCount == 0 || chunk->BlockCount > ChunkBlocks) {
      chunk->Unlink();
      chunk->Retired = true;
      chunk->InsertAfter(RetiredChunks->Prev);
    }
  }
  ChunkBlocks = ComputeChunkBlocks();
  return block;
}

void TFixedSizePool::FreeBlock(char* block) {
  TChunk* chunk = reinterpret_cast<TChunk*>(LoadWord(block));
  chunk->FreeBlock(block);
  --UsedBlocks;
  if (chunk->UsedCount == 0) {
    TChunk::Destroy(*OS, chunk);
  } else if (chunk->Retired) {
    if (chunk->FreeCount > chunk->ReturnThreshold && chunk->BlockCount <= ChunkBlocks) {
      chunk->Retired = false;
      chunk->Unlink();
      TChunk* last = AvailableChunks->Prev;
      if (last == AvailableChunks || last->UsedCount < chunk->UsedCount) {
        chunk->InsertAfter(last);  // the only member, or the new last one
      } else {
        chunk->InsertAfter(last->Prev);  // just before the last one
      }
    }
  } else {
    TChunk* last = AvailableChunks->Prev;
    if (chunk->UsedCount > last->UsedCount) {
      chunk->Unlink();
      chunk->InsertAfter(AvailableChunks->Prev);
    }
  }
  ChunkBlocks = ComputeChunkBlocks();
}
