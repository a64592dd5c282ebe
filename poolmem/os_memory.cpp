#include "poolmem/os_memory.h"

#include "poolmem/block_layout.h"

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
