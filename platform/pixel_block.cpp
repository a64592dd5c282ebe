#include "platform/pixel_block.h"

#include <cstring>
#include <new>
#include <utility>

#include "platform/exceptions.h"
#include "platform/large_pages.h"

namespace {

// A last large page that the block fills to within this fraction is taken whole.
constexpr std::size_t kWastedShare = 64;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

TPixelBlock::TPixelBlock(std::size_t bytes, TFill fill) {
  if (bytes == 0) return;
  const std::size_t page = LargePageSize();
  const bool large = page != 0 && bytes >= page;
  std::size_t capacity = bytes;
  if (large && bytes <= SIZE_MAX - page && RoundUp(bytes, page) - bytes <= bytes / kWastedShare)
    capacity = RoundUp(bytes, page);
  try {
    data_ = static_cast<std::uint8_t*>(large ? ::operator new(capacity, std::align_val_t{page})
                                             : ::operator new(capacity));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(SOutOfMemory);
  }
  size_ = bytes;
  capacity_ = capacity;
  largePage_ = large ? page : 0;
  if (large) AdviseLargePages(data_, capacity_);
  if (fill == TFill::Zeros) std::memset(data_, 0, size_);
}

TPixelBlock::~TPixelBlock() { Release(); }

TPixelBlock::TPixelBlock(TPixelBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      largePage_(std::exchange(other.largePage_, 0)) {}

TPixelBlock& TPixelBlock::operator=(TPixelBlock&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    largePage_ = std::exchange(other.largePage_, 0);
  }
  return *this;
}

TPixelBlock TPixelBlock::Clone() const {
  TPixelBlock copy(size_, TFill::ForOverwrite);
  if (size_ != 0) std::memcpy(copy.data_, data_, size_);
  return copy;
}

void TPixelBlock::Release() noexcept {
  if (data_ != nullptr && largePage_ != 0) ::operator delete(data_, capacity_, std::align_val_t{largePage_});
  if (data_ != nullptr && largePage_ == 0) ::operator delete(data_, capacity_);
  data_ = nullptr;
  size_ = capacity_ = largePage_ = 0;
}
