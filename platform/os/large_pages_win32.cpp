// Large pages on Windows: only for memory taken with MEM_LARGE_PAGES, which needs the "Lock
// pages in memory" privilege that ordinary users lack, and commits the whole block at once.
// Ordinary blocks get none, so the advice is empty.

#include "platform/os/large_pages.h"

std::size_t LargePageSize() { return 0; }

void AdviseLargePages(void*, std::size_t) {}
