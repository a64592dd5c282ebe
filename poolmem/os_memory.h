#pragma once
// The operating system's memory as the pooled manager sees it: OS blocks (layout in
// block_layout.h) from the process heap below kOSHeapLimit bytes and from virtual memory,
// reserved and then committed, at and above. The services themselves are one file per
// platform: os_memory_win32.cpp (HeapAlloc, VirtualAlloc) and os_memory_posix.cpp (the C
// heap, mmap).

#include <cstddef>

// The OS services themselves. Their members are the real services; they are virtual so
// that a test can count or refuse them. No destructor work, so that a process-wide
// instance is constant-initialised and never destroyed.
class TOSMemory {
 public:
  // Whether there is a process heap (GetProcessHeap; the C heap is always there).
  virtual bool HasProcessHeap();
  virtual void* HeapAlloc(std::size_t bytes);
  virtual bool HeapFree(void* p);
  // Address space only, no access (MEM_RESERVE; a PROT_NONE, MAP_NORESERVE mapping).
  virtual void* Reserve(std::size_t bytes);
  // Makes a reserved range readable and writable, and charges it to the process.
  virtual bool Commit(void* p, std::size_t bytes);
  // Discards the pages and the charge of a range, keeping it reserved.
  virtual bool Decommit(void* p, std::size_t bytes);
  virtual bool Release(void* p, std::size_t bytes);
};

// The real services, shared by every manager that is given no others. Constant-initialised.
extern TOSMemory SystemOSMemory;

// An OS block of n bytes (16-aligned), or null.
void* OSGetMem(TOSMemory& os, std::size_t n);
// Gives back a block of OSGetMem; tells whether the last OS call made succeeded.
bool OSFreeMem(TOSMemory& os, void* p);
