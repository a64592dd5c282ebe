#pragma once
// TGlobalMemory: the owner of one movable, shareable block of bytes, what a global memory
// handle is on the original platform; the clipboard passes its data in such blocks.
// Move-only: handing it over hands over the block, which is freed with its last owner.
// A default-constructed TGlobalMemory is the null handle (0).
//
// Invariants: a non-null block has Size() bytes (possibly 0) and a lock count >= 0;
// Lock gives the bytes' address and counts up, Unlock counts down.

#include <cstddef>
#include <cstdint>
#include <memory>

class TGlobalMemory {
 public:
  TGlobalMemory() = default;
  TGlobalMemory(TGlobalMemory&&) noexcept = default;
  TGlobalMemory& operator=(TGlobalMemory&&) noexcept = default;
  TGlobalMemory(const TGlobalMemory&) = delete;
  TGlobalMemory& operator=(const TGlobalMemory&) = delete;

  // GlobalAlloc: a zero-filled block of size bytes, or the null handle when the memory
  // cannot be had (never an exception).
  static TGlobalMemory Allocate(std::size_t size);

  bool IsNull() const { return block_ == nullptr; }
  // GlobalSize: the block's size; 0 for the null handle.
  std::size_t Size() const { return block_ ? block_->size : 0; }
  // GlobalLock: the block's first byte, or nullptr for the null handle or a block of 0 bytes
  // (which has nothing to lock).
  std::uint8_t* Lock();
  // GlobalUnlock: false when the block was not locked.
  bool Unlock();
  int LockCount() const { return block_ ? block_->locks : 0; }
  // GlobalFree: frees the block now; the owner becomes the null handle.
  void Free() { block_.reset(); }

 private:
  struct TBlock {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    int locks = 0;
  };
  std::unique_ptr<TBlock> block_;
};

// Makes Allocate and/or Lock fail on this thread while it lives, as they do on the original
// platform when memory runs out: tests reach the failure paths of their callers with it.
class TGlobalMemoryFailure {
 public:
  TGlobalMemoryFailure(bool failAllocate, bool failLock);
  ~TGlobalMemoryFailure();
  TGlobalMemoryFailure(const TGlobalMemoryFailure&) = delete;
  TGlobalMemoryFailure& operator=(const TGlobalMemoryFailure&) = delete;

 private:
  bool previousAllocate_;
  bool previousLock_;
};
