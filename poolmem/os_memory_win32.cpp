// The OS services of the pooled manager on Windows, as it was made for: HeapAlloc and HeapFree
// on the process heap, without flags, and VirtualAlloc's reserve-then-commit.

#include "platform/os/windows_api.h"
#include "poolmem/os_memory.h"

bool TOSMemory::HasProcessHeap() { return GetProcessHeap() != nullptr; }

void* TOSMemory::HeapAlloc(std::size_t bytes) { return ::HeapAlloc(GetProcessHeap(), 0, bytes); }

bool TOSMemory::HeapFree(void* p) { return ::HeapFree(GetProcessHeap(), 0, p) != 0; }

void* TOSMemory::Reserve(std::size_t bytes) { return VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_READWRITE); }

bool TOSMemory::Commit(void* p, std::size_t bytes) { return VirtualAlloc(p, bytes, MEM_COMMIT, PAGE_READWRITE) == p; }

bool TOSMemory::Decommit(void* p, std::size_t bytes) { return VirtualFree(p, bytes, MEM_DECOMMIT) != 0; }

// A reservation is released whole: the size must be 0 here.
bool TOSMemory::Release(void* p, std::size_t) { return VirtualFree(p, 0, MEM_RELEASE) != 0; }
