#pragma once
// The pages behind large blocks of memory. The first touch of fresh memory costs the system one
// fault per page it maps in; a block of many megabytes (a band of a big bitmap) takes thousands
// of them with ordinary pages, and a handful where the system backs it with large pages. This is
// advice only: contents never change, and a system without large pages ignores it.

#include <cstddef>

// The size of the large pages that the system can give an ordinary block (a power of two), or
// 0 when it gives none.
std::size_t LargePageSize();

// Asks the system to back the whole large pages inside [block, block + bytes) with large pages
// when they are first touched.
void AdviseLargePages(void* block, std::size_t bytes);
