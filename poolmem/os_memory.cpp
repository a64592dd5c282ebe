#include "poolmem/os_memory.h"

#include <cstdlib>
#include <sys/mman.h>

#include "poolmem/block_layout.h"

bool TOSMemory::HasProcessHeap() { return true; }

void* TOSMemory::HeapAlloc(std::size_t bytes) { return std::malloc(bytes); }

bool TOSMemory::HeapFree(void* p) {
  std::free(p);
  return true;
}

void* TOSMemory::Reserve(std::size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

bool TOSMemory::Commit(void* p, std::size_t bytes) {
  return mprotect(p, bytes, PROT_READ | PROT_WRITE) == 0;
}

bool TOSMemory::Decommit(void* p, std::size_t bytes) {
  // A fresh inaccessible mapping over the range drops its pages and its commit charge.
  return mmap(p, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0) !=
         MAP_FAILED;
}

bool TOSMemory::Release(void* p, std::size_t bytes) { return munmap(p, bytes) == 0; }

constinit TOSMemory SystemOSMemory;

void* OSGetMem(TOSMemory& os, std::size_t n) {
  if (n > kMaxRequestBytes) return nullptr;
  const std::size_t bytes = n + kBlockHeaderBytes;
  char* start;
  if (n < kOSHeapLimit) {
    start = static_cast<char*>(os.HeapAlloc(bytes));
    if (!start) return nullptr;
  } else {
    start = static_cast<char*>(os.Reserve(bytes));
    if (!start) return nullptr;
    if (!os.Commit(start, bytes)) {
      os.Release(start, bytes);
      return nullptr;
    }
  }
  void* user = start + kBlockHeaderBytes;
  SetStoredSize(user, n);
  return user;
}

bool OSFreeMem(TOSMemory& os, void* p) {
  const std::size_t n = StoredSize(p);
  char* start = static_cast<char*>(p) - kBlockHeaderBytes;
  if (n < kOSHeapLimit) return os.HeapFree(start);
  const std::size_t bytes = n + kBlockHeaderBytes;
  return os.Decommit(start, bytes) && os.Release(start, bytes);
}
