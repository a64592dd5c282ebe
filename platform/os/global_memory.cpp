#include "platform/os/global_memory.h"

#include <cstdint>
#include <new>

namespace {

thread_local bool failAllocate = false;
thread_local bool failLock = false;

}  // namespace

TGlobalMemory TGlobalMemory::Allocate(std::size_t size) {
  TGlobalMemory memory;
  // No block may exceed what an address difference can span (this also keeps size + 1 exact).
  if (failAllocate || size >= static_cast<std::size_t>(PTRDIFF_MAX)) return memory;
  auto block = std::unique_ptr<TBlock>(new (std::nothrow) TBlock);
  if (!block) return memory;
  // The bytes are allocated one larger, so that a block of 0 bytes still has an address.
  block->bytes.reset(new (std::nothrow) std::uint8_t[size + 1]());
  if (!block->bytes) return memory;
  block->size = size;
  memory.block_ = std::move(block);
  return memory;
}

std::uint8_t* TGlobalMemory::Lock() {
  if (!block_ || block_->size == 0 || failLock) return nullptr;
  ++block_->locks;
  return block_->bytes.get();
}

bool TGlobalMemory::Unlock() {
  if (!block_ || block_->locks == 0) return false;
  --block_->locks;
  return true;
}

TGlobalMemoryFailure::TGlobalMemoryFailure(bool allocate, bool lock)
    : previousAllocate_(failAllocate), previousLock_(failLock) {
  failAllocate = allocate;
  failLock = lock;
}

TGlobalMemoryFailure::~TGlobalMemoryFailure() {
  failAllocate = previousAllocate_;
  failLock = previousLock_;
}
