#include "poolmem/chunk.h"

TChunk::TChunk(std::uint16_t blockSize, std::uint32_t blockCount)
    : Next(this),
      Prev(this),
      BlockSize(blockSize),
      Retired(false),
      BlockCount(blockCount),
      UsedCount(0),
      ReturnThreshold(blockCount / 10 == 0 ? 1 : blockCount / 10),
      FreeCount(blockCount),
      NextUntouched(nullptr),
      FreeList(nullptr),
      Memory(nullptr) {}

TChunk* TChunk::Create(TOSMemory& os, std::uint16_t blockSize, std::uint32_t blockCount) {
  TChunk* chunk = NewInstance<TChunk>(os, blockSize, blockCount);
  if (blockCount > 0) {
    chunk->Memory = static_cast<char*>(OSGetMem(os, std::size_t{blockSize} * blockCount));
    if (!chunk->Memory) {
      FreeInstance(os, chunk);
      throw TPoolFailure{};
    }
    chunk->NextUntouched = chunk->Memory;
  }
  return chunk;
}

void TChunk::Destroy(TOSMemory& os, TChunk* chunk) {
  chunk->Unlink();
  // Chunk memory that the OS will not take back is lost; nobody could use it anyway.
  if (chunk->Memory) OSFreeMem(os, chunk->Memory);
  FreeInstance(os, chunk);
}
