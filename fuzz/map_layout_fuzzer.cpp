// IsIllegalFormat, then FixIllegalFormat when it reports the illegal format, on any file.
// A refused repair must leave the file alone and nothing beside it; a finished one must
// leave the old bytes under the bad-data name and a well-formed copy of their rows.

#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "gridtool/maps/map_layout.h"
#include "platform/os/exceptions.h"

using fuzz_support::Bytes;
using fuzz_support::Check;

namespace {

const char* const kMapName = "MAP2097782-4.BMP";
const char* const kBadName = "MAP2097782-4_BAD_DATA.BMP";

std::uint32_t U32(const Bytes& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The repaired file: the bad file's bytes before bfOffBits with the true bfSize, then each
// unpadded row followed by zero bytes up to a multiple of 4.
void CheckRepair(const Bytes& bad, const Bytes& fixed) {
  const std::int64_t offBits = U32(bad, 10);
  const auto width = static_cast<std::int32_t>(U32(bad, 18));
  const auto height = static_cast<std::int32_t>(U32(bad, 22));
  const std::int64_t rowSize = PaddedRowSize(width);
  Check(static_cast<std::int64_t>(fixed.size()) == offBits + rowSize * height, "repaired file has the wrong size");
  Check(U32(fixed, 2) == fixed.size(), "repaired bfSize is not the file size");
  Check(std::memcmp(fixed.data(), bad.data(), 2) == 0 &&
            std::memcmp(fixed.data() + 6, bad.data() + 6, static_cast<std::size_t>(offBits - 6)) == 0,
        "repair changed the headers beyond bfSize");
  for (std::int64_t r = 0; r < height; ++r) {
    const std::uint8_t* row = fixed.data() + offBits + r * rowSize;
    Check(std::memcmp(row, bad.data() + offBits + r * width, static_cast<std::size_t>(width)) == 0,
          "repaired row differs from the bad file's row");
    for (std::int64_t i = width; i < rowSize; ++i) Check(row[i] == 0, "padding byte is not 0");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& folder = fuzz_support::TScratchFolder::Get();
  folder.Clear();
  const std::string map = folder.File(kMapName);
  fuzz_support::WriteFile(map, data, size);
  const Bytes original(data, data + size);
  const std::vector<std::string> mapAlone{kMapName};

  bool illegal = false;
  try {
    illegal = IsIllegalFormat(map);
  } catch (const Exception&) {
    Check(size < 54, "a file with both headers failed the check");
    return 0;
  }
  Check(size >= 54, "a file without both headers passed the check");
  if (!illegal) return 0;

  try {
    FixIllegalFormat(map);
  } catch (const Exception&) {
    Check(fuzz_support::ReadFile(map) == original, "a refused repair changed the map");
    Check(folder.Names() == mapAlone, "a refused repair left a file behind");
    return 0;
  }
  Check(folder.Names() == std::vector<std::string>{kMapName, kBadName}, "a repair left other files");
  Check(fuzz_support::ReadFile(folder.File(kBadName)) == original, "the bad-data file differs from the map");
  const Bytes fixed = fuzz_support::ReadFile(map);
  CheckRepair(original, fixed);
  Check(!IsIllegalFormat(map), "a repaired map is still illegal");
  return 0;
}
