#pragma once
// Block layouts of the pooled memory manager, for 64-bit pointers. Every pointer handed
// to a caller is aligned to 16 bytes, as operator new must give.
//
//   Pooled block of size class S (S a multiple of 16, at most 16384), inside a chunk:
//     +0   owning TChunk*           8 bytes; still names the chunk while the block is free
//     +8   stored size S            8 bytes; while free: link of the chunk's free list
//     +16  user area, S - 16 bytes  <- caller's pointer
//   OS block of N bytes (N + 16 bytes from the C heap or a mapping):
//     +0   unused                   8 bytes; keeps the user area 16-aligned
//     +8   stored size N            8 bytes
//     +16  user area, N bytes       <- caller's pointer
//
// So in both the stored size is the word just before the caller's pointer. Chunk memory
// is the user area of an OS block (16-aligned) and its blocks are multiples of 16 long,
// so every pooled caller's pointer is 16-aligned too.
//
// Size class of a request of Size bytes: S = (Size + 31) and not 15, i.e. Size plus the
// 16-byte header rounded up to 16: 1..16 bytes -> 32, 17..32 -> 48, 16353..16368 -> 16384.
// From 16369 bytes on (S >= 16400) the block is a large OS block with N = S. The class 16
// would leave no user bytes; its pool exists but never serves.

#include <cstddef>
#include <cstdint>
#include <cstring>

inline constexpr std::size_t kBlockHeaderBytes = 16;
inline constexpr std::size_t kSizeClassStep = 16;
inline constexpr std::size_t kPoolCount = 1024;
inline constexpr std::size_t kMaxPooledClass = kPoolCount * kSizeClassStep;  // 16384
// OS blocks below this many bytes come from the C heap, the others from mappings.
inline constexpr std::size_t kOSHeapLimit = 65532;
// Larger requests are refused outright, so that no size computation can wrap.
inline constexpr std::size_t kMaxRequestBytes = std::size_t{1} << 46;

inline constexpr std::size_t SizeClassOf(std::size_t size) {
  return (size + kBlockHeaderBytes + kSizeClassStep - 1) & ~(kSizeClassStep - 1);
}

// Header words are read and written as whole machine words through memcpy, so that the
// same bytes may hold a size, a link or a pointer in turn.
inline std::uintptr_t LoadWord(const void* at) {
  std::uintptr_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

inline void StoreWord(void* at, std::uintptr_t value) { std::memcpy(at, &value, sizeof value); }

// The stored size in the word just before a caller's pointer.
inline std::size_t StoredSize(const void* userPointer) {
  return LoadWord(static_cast<const char*>(userPointer) - sizeof(std::uintptr_t));
}

inline void SetStoredSize(void* userPointer, std::size_t size) {
  StoreWord(static_cast<char*>(userPointer) - sizeof(std::uintptr_t), size);
}
