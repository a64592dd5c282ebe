#pragma once
// TPixelBlock: the pixel memory of one bitmap, a single block taken through the program's
// allocator (operator new, and so the pooled manager where a program installs it).
//
// A block of at least 2 MiB and one large page (large_pages.h) starts on a large-page boundary
// and is backed by large pages, so that its first touch costs a few faults instead of thousands.
// Its last, partly used large page is backed by a large page too when that wastes at most 1/64
// of the block (a band of 8 MiB less a few rows), and by ordinary pages otherwise. Where the
// system has no large pages, a block of 2 MiB or more has its pages mapped in at once instead.
//
// Invariants: Data() is null exactly when Size() is 0; a large-page block's Data() is aligned to
// LargePage(), and LargePage() is 0 for every other block (aligned as operator new aligns).

#include <cstddef>
#include <cstdint>

class TPixelBlock {
 public:
  enum class TFill { Zeros, ForOverwrite };

  TPixelBlock() noexcept = default;
  // A block of bytes bytes: all zero, or, ForOverwrite, of any contents for a caller that
  // writes every byte before reading it. Raises EOutOfMemory.
  TPixelBlock(std::size_t bytes, TFill fill);
  ~TPixelBlock();
  TPixelBlock(TPixelBlock&& other) noexcept;
  TPixelBlock& operator=(TPixelBlock&& other) noexcept;
  TPixelBlock(const TPixelBlock&) = delete;
  TPixelBlock& operator=(const TPixelBlock&) = delete;

  // A block holding the same bytes. Raises EOutOfMemory.
  TPixelBlock Clone() const;

  std::uint8_t* Data() { return data_; }
  const std::uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  std::size_t LargePage() const { return largePage_; }

 private:
  void Release() noexcept;

  void* block_ = nullptr;  // the allocator's block, which holds [data_, data_ + size_)
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t taken_ = 0;      // bytes of block_, >= size_
  std::size_t largePage_ = 0;  // the large page size for a large-page block, else 0
};
