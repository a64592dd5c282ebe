#pragma once
// The pages behind large blocks of memory. The first touch of fresh memory costs the system one
// fault per page it maps in; a block of many megabytes (a band of a big bitmap) takes thousands
// of them with ordinary pages, and a handful where the system backs it with large pages. This is
// advice only: contents never change, and a system that can follow none of it ignores it.

#include <cstddef>

// The size of the large pages that the system can give an ordinary block of this process (a
// power of two), or 0 when it gives none.
std::size_t LargePageSize();

// For a block that is about to be written whole: asks the system to back the whole large pages
// inside [block, block + bytes) with large pages when they are first touched; where it gives no
// large pages (or refuses the advice), has it map in the block's pages at once instead.
void AdviseLargePages(void* block, std::size_t bytes);
