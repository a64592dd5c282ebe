#include "poolmem/chunk.h"

#include "poolmem/block_layout.h"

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

char* TChunk::GetBlock() {
  ++UsedCount;
  --FreeCount;
  char* block;
  if (FreeList) {
    block = FreeList;
    FreeList = reinterpret_cast<char*>(LoadWord(block + sizeof(std::uintptr_t)));
  } else {
    block = NextUntouched;
    NextUntouched += BlockSize;
  }
  StoreWord(block, reinterpret_cast<std::uintptr_t>(this));
  return block;
}

void TChunk::FreeBlock(char* block) {
  StoreWord(block + sizeof(std::uintptr_t), reinterpret_cast<std::uintptr_t>(FreeList));
  FreeList = block;
  --UsedCount;
  ++FreeCount;
}

void TChunk::InsertAfter(TChunk* other) {
  Prev = other;
  Next = other->Next;
  other->Next->Prev = this;
  other->Next = this;
}

void TChunk::Unlink() {
  Prev->Next = Next;
  Next->Prev = Prev;
  Next = this;
  Prev = this;
}
