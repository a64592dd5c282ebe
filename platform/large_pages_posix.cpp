// Large pages on Linux: transparent huge pages. Where the system offers them for the blocks that
// ask (the "madvise" mode, as Debian ships it) or for every block ("always"), a block is advised
// with MADV_HUGEPAGE, and the kernel maps in a whole large page at its first touch.

#include "platform/large_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

constexpr const char* kModeFile = "/sys/kernel/mm/transparent_hugepage/enabled";
constexpr const char* kSizeFile = "/sys/kernel/mm/transparent_hugepage/hpage_pmd_size";

std::size_t ReadLargePageSize() {
  std::ifstream modeFile(kModeFile);
  std::string mode;
  if (!std::getline(modeFile, mode) || mode.find("[never]") != std::string::npos) return 0;
  std::ifstream sizeFile(kSizeFile);
  std::size_t size = 0;
  if (!(sizeFile >> size)) return 0;
  return size != 0 && (size & (size - 1)) == 0 ? size : 0;  // a power of two, or none
}

}  // namespace

std::size_t LargePageSize() {
  static const std::size_t size = ReadLargePageSize();
  return size;
}

void AdviseLargePages(void* block, std::size_t bytes) {
  const std::size_t page = LargePageSize();
  if (page == 0) return;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t last = (start + bytes) & ~(page - 1);
  if (first >= last) return;
  // Refused advice (an old kernel, a block of a kind that cannot have them) changes nothing.
  (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
