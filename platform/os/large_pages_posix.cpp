// Large pages on Linux: transparent huge pages. Where the system offers them for the blocks that
// ask (the "madvise" mode, as Debian ships it) or for every block ("always"), a block is advised
// with MADV_HUGEPAGE, and the kernel maps in a whole large page at its first touch. Where it
// offers none (the "never" mode, a process that turned them off with PR_SET_THP_DISABLE, a
// refused advice), the block's ordinary pages are mapped in by one MADV_POPULATE_WRITE call
// instead of one fault each; a kernel older than 5.14 refuses that too, and the pages are then
// faulted in one by one as before.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <string_view>

#include "platform/os/large_pages.h"

namespace {

constexpr const char* kModeFile = "/sys/kernel/mm/transparent_hugepage/enabled";
constexpr const char* kSizeFile = "/sys/kernel/mm/transparent_hugepage/hpage_pmd_size";

// The start of a small text file (empty when it cannot be read). Plain reads: the first large
// block of a run asks, and a stream library would map in its code for two short lines.
template <std::size_t N>
std::string_view ReadStart(const char* path, char (&text)[N]) {
  const int file = ::open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return {};
  const ssize_t count = ::read(file, text, N);
  ::close(file);
  return std::string_view(text, count > 0 ? static_cast<std::size_t>(count) : 0);
}

std::size_t ReadLargePageSize() {
  char modeText[128], sizeText[32];
  const std::string_view mode = ReadStart(kModeFile, modeText);
  if (mode.empty() || mode.find("[never]") != std::string_view::npos) return 0;
  const std::string_view size = ReadStart(kSizeFile, sizeText);
  std::size_t value = 0;
  if (std::from_chars(size.data(), size.data() + size.size(), value).ec != std::errc()) return 0;
  return value != 0 && (value & (value - 1)) == 0 ? value : 0;  // a power of two, or none
}

// PR_SET_THP_DISABLE turns large pages off for the process (and its children); its later
// form with PR_THP_DISABLE_EXCEPT_ADVISED (state 3) keeps them for advised blocks.
bool TurnedOffForTheProcess() { return ::prctl(PR_GET_THP_DISABLE, 0, 0, 0, 0) == 1; }

std::uintptr_t RoundDown(std::uintptr_t address, std::size_t unit) { return address & ~(std::uintptr_t{unit} - 1); }
std::uintptr_t RoundUp(std::uintptr_t address, std::size_t unit) { return RoundDown(address + unit - 1, unit); }

bool AdviseHugePages(std::uintptr_t start, std::uintptr_t end, std::size_t page) {
  const std::uintptr_t first = RoundUp(start, page), last = RoundDown(end, page);
  return first < last && ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0;
}

// The whole ordinary pages of the range mapped in now, for writing. Refused (an old kernel,
// too little memory right now), the pages are faulted in at their first touch as usual.
void MapInNow(std::uintptr_t start, std::uintptr_t end) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = RoundUp(start, page), last = RoundDown(end, page);
  if (first < last) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

}  // namespace

std::size_t LargePageSize() {
  static const std::size_t size = ReadLargePageSize();
  return size == 0 || TurnedOffForTheProcess() ? 0 : size;
}

void AdviseLargePages(void* block, std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t end = start + bytes;
  const std::size_t page = LargePageSize();
  if (page != 0 && AdviseHugePages(start, end, page)) return;
  MapInNow(start, end);
}
