// The OS services of the pooled manager on POSIX: the C heap, and anonymous mappings reserved
// without access and then made readable and writable.

#include <sys/mman.h>

#include <cstdlib>

#include "poolmem/os_memory.h"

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

bool TOSMemory::Commit(void* p, std::size_t bytes) { return mprotect(p, bytes, PROT_READ | PROT_WRITE) == 0; }

bool TOSMemory::Decommit(void* p, std::size_t bytes) {
  // A fresh inaccessible mapping over the range drops its pages and its commit charge.
  return mmap(p, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0) != MAP_FAILED;
}

bool TOSMemory::Release(void* p, std::size_t bytes) { return munmap(p, bytes) == 0; }
