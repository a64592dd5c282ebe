#include "platform/graphics/pixel_block.h"

#include <cstring>
#include <new>
#include <utility>

#include "platform/os/exceptions.h"
#include "platform/os/large_pages.h"

namespace {

// A last large page that the block fills to within this fraction is taken whole.
constexpr std::size_t kWastedShare = 64;

// Smaller blocks are left as the allocator gives them, without asking the system anything.
// Where the system has no large pages, a block this large is still mapped in at once.
constexpr std::size_t kLargeBlock = std::size_t{2} << 20;

std::uintptr_t RoundUp(std::uintptr_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

TPixelBlock::TPixelBlock(std::size_t bytes, TFill fill) {
  if (bytes == 0) return;
  const bool advised = bytes >= kLargeBlock;
  const std::size_t page = advised ? LargePageSize() : 0;
  const bool large = page != 0 && bytes >= page && bytes <= SIZE_MAX - 2 * page;
  std::size_t used = bytes;  // from data_: the bytes of the block, and its last large page if taken whole
  if (large && RoundUp(bytes, page) - bytes <= bytes / kWastedShare) used = RoundUp(bytes, page);
  // A large-page block is placed at the first large-page boundary of a block one large page
  // longer, with nothing written before it: an aligned operator new would also write its own
  // pointer there, in one more ordinary page for every block.
  const std::size_t taken = large ? used + page : used;
  try {
    block_ = ::operator new(taken);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(kOutOfMemory);
  }
  const auto start = reinterpret_cast<std::uintptr_t>(block_);
  data_ = static_cast<std::uint8_t*>(block_) + (large ? RoundUp(start, page) - start : 0);
  size_ = bytes;
  taken_ = taken;
  largePage_ = large ? page : 0;
  if (advised) AdviseLargePages(data_, used);
  if (fill == TFill::Zeros) std::memset(data_, 0, size_);
}

TPixelBlock::~TPixelBlock() { Release(); }

TPixelBlock::TPixelBlock(TPixelBlock&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      taken_(std::exchange(other.taken_, 0)),
      largePage_(std::exchange(other.largePage_, 0)) {}

TPixelBlock& TPixelBlock::operator=(TPixelBlock&& other) noexcept {
  if (this != &other) {
    Release();
    block_ = std::exchange(other.block_, nullptr);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    taken_ = std::exchange(other.taken_, 0);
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
  if (block_ != nullptr) ::operator delete(block_, taken_);
  block_ = nullptr;
  data_ = nullptr;
  size_ = taken_ = largePage_ = 0;
}
