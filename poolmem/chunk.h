#pragma once
// TChunk: one run of equal blocks taken from the OS, or the head of a ring of chunks.

#include <cstddef>
#include <cstdint>

#include "poolmem/block_layout.h"
#include "poolmem/os_objects.h"

class TChunk : public TClassUseOSMemory {
 public:
  // A chunk of blockCount blocks of blockSize bytes (TPoolFailure when the OS refuses its
  // memory, and nothing is left behind), or with a count of 0 a ring head with no memory.
  static TChunk* Create(TOSMemory& os, std::uint16_t blockSize, std::uint32_t blockCount);
  // Unlinks the chunk and gives its memory and itself back to the OS.
  static void Destroy(TOSMemory& os, TChunk* chunk);

  // Takes a free block (FreeCount must be above 0) and names the chunk in its first word;
  // answers the block's start.
  char* GetBlock() {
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

  void FreeBlock(char* block) {
    StoreWord(block + sizeof(std::uintptr_t), reinterpret_cast<std::uintptr_t>(FreeList));
    FreeList = block;
    --UsedCount;
    ++FreeCount;
  }

  // Places this chunk between other and other's Next.
  void InsertAfter(TChunk* other) {
    Prev = other;
    Next = other->Next;
    other->Next->Prev = this;
    other->Next = this;
  }

  // Joins Prev and Next; the chunk points to itself again.
  void Unlink() {
    Prev->Next = Next;
    Next->Prev = Prev;
    Next = this;
    Prev = this;
  }

  bool RingEmpty() const { return Next == this; }

  // Ring links; a chunk outside any ring, and an empty ring's head, point to themselves.
  TChunk* Next;
  TChunk* Prev;
  std::uint16_t BlockSize;
  bool Retired;                   // in its pool's retired ring
  std::uint32_t BlockCount;       // 0 for a ring head
  std::uint32_t UsedCount;        // blocks handed out; UsedCount + FreeCount = BlockCount
  std::uint32_t ReturnThreshold;  // BlockCount / 10, at least 1
  std::uint32_t FreeCount;
  char* NextUntouched;  // first block never handed out; advances by BlockSize
  char* FreeList;       // returned blocks, last in first out, linked through their second word
  char* Memory;         // BlockCount * BlockSize bytes from OSGetMem; null for a ring head

  TChunk(std::uint16_t blockSize, std::uint32_t blockCount);
};
