#pragma once
// Test helpers to look into a pooled manager's blocks and rings.

#include <cstdint>
#include <vector>

#include "poolmem/block_layout.h"
#include "poolmem/chunk.h"

inline TChunk* ChunkOf(const void* userPointer) {
  return reinterpret_cast<TChunk*>(LoadWord(static_cast<const char*>(userPointer) - kBlockHeaderBytes));
}

inline std::vector<TChunk*> RingMembers(const TChunk* head) {
  std::vector<TChunk*> members;
  for (TChunk* c = head->Next; c != head; c = c->Next) members.push_back(c);
  return members;
}

// A byte pattern that differs between blocks and along a block.
inline std::uint8_t PatternByte(std::uint32_t seed, std::size_t i) {
  return static_cast<std::uint8_t>(seed * 131 + i * 7 + (i >> 8));
}

inline void FillPattern(void* p, std::size_t bytes, std::uint32_t seed) {
  auto* b = static_cast<std::uint8_t*>(p);
  for (std::size_t i = 0; i < bytes; ++i) b[i] = PatternByte(seed, i);
}

inline bool HasPattern(const void* p, std::size_t bytes, std::uint32_t seed) {
  auto* b = static_cast<const std::uint8_t*>(p);
  for (std::size_t i = 0; i < bytes; ++i) {
    if (b[i] != PatternByte(seed, i)) return false;
  }
  return true;
}
