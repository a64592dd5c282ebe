// Large blocks on Linux: advised for transparent huge pages where the system gives them, and
// mapped in at once where it gives none (turned off here for the process with
// PR_SET_THP_DISABLE, as a system in the "never" mode has them).

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/pixel_block.h"
#include "platform/os/large_pages.h"

namespace {

using TFill = TPixelBlock::TFill;

// Large pages turned off for this process while it lives.
class TLargePagesOff {
 public:
  TLargePagesOff() : off_(prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) == 0) {}
  ~TLargePagesOff() {
    if (off_) prctl(PR_SET_THP_DISABLE, 0, 0, 0, 0);
  }
  TLargePagesOff(const TLargePagesOff&) = delete;
  TLargePagesOff& operator=(const TLargePagesOff&) = delete;
  bool Off() const { return off_; }

 private:
  bool off_;
};

// MADV_POPULATE_WRITE came with Linux 5.14; an older kernel refuses it.
bool KernelMapsInOnRequest() {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (probe == MAP_FAILED) return false;
  const bool done = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
  munmap(probe, page);
  return done;
}

// The number of ordinary pages wholly inside [data, data + size), and how many are mapped in.
struct TResidence {
  std::size_t pages = 0;
  std::size_t mappedIn = 0;
};

TResidence ResidenceOf(const std::uint8_t* data, std::size_t size) {
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1), last = (start + size) & ~(page - 1);
  TResidence residence;
  if (first >= last) return residence;
  std::vector<unsigned char> resident((last - first) / page);
  if (mincore(reinterpret_cast<void*>(first), last - first, resident.data()) != 0) return residence;
  residence.pages = resident.size();
  residence.mappedIn = static_cast<std::size_t>(
      std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; }));
  return residence;
}

// The VmFlags line of the mapping that holds address, from /proc/self/smaps.
std::string MappingFlags(const void* address) {
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-') inside = from <= wanted && wanted < to;
    if (inside && line.rfind("VmFlags:", 0) == 0) return line + ' ';
  }
  return {};
}

// A band of a full-scale map (8 MiB less 2 KiB) and a band's last part (4 MiB and 20 KiB).
constexpr std::size_t kBandSizes[] = {8386560, 4214784};

TEST(LargePagesPosix, LargeBlocksAreAdvisedForLargePages) {
  if (LargePageSize() == 0) GTEST_SKIP() << "the system gives no large pages";
  for (const std::size_t size : kBandSizes) {
    SCOPED_TRACE(size);
    const TPixelBlock block(size, TFill::ForOverwrite);
    EXPECT_NE(MappingFlags(block.Data()).find(" hg "), std::string::npos) << MappingFlags(block.Data());
  }
}

TEST(LargePagesPosix, WithoutLargePagesALargeBlockIsMappedInAtOnce) {
  const TLargePagesOff largePages;
  if (!largePages.Off()) GTEST_SKIP() << "large pages cannot be turned off for this process";
  if (!KernelMapsInOnRequest()) GTEST_SKIP() << "this kernel cannot map in pages on request";
  EXPECT_EQ(LargePageSize(), 0u);
  for (const std::size_t size : kBandSizes) {
    SCOPED_TRACE(size);
    const TPixelBlock block(size, TFill::ForOverwrite);  // not a byte written yet
    EXPECT_EQ(block.LargePage(), 0u);
    const TResidence residence = ResidenceOf(block.Data(), block.Size());
    EXPECT_GT(residence.pages, 0u);
    EXPECT_EQ(residence.mappedIn, residence.pages);
  }
}

TEST(LargePagesPosix, MappingInKeepsTheContents) {
  const TLargePagesOff largePages;
  if (!largePages.Off()) GTEST_SKIP() << "large pages cannot be turned off for this process";
  TPixelBlock block(4214784, TFill::ForOverwrite);
  for (std::size_t i = 0; i < block.Size(); ++i) block.Data()[i] = static_cast<std::uint8_t>(i);
  AdviseLargePages(block.Data() + 1, block.Size() - 1);
  AdviseLargePages(block.Data(), 10);
  for (std::size_t i = 0; i < block.Size(); i += 4093) ASSERT_EQ(block.Data()[i], static_cast<std::uint8_t>(i)) << i;
}

}  // namespace
