// MakeHalfMap on any source file, with an older target beside it. A failed run must keep
// the older target and leave no temporary file; a finished one must leave exactly the
// half-scale rows, and the progress must stay inside the range it announced.

#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "halfmap/force_break.h"
#include "halfmap/half_map_geometry.h"
#include "halfmap/make_half_map.h"

using fuzz_support::Bytes;
using fuzz_support::Check;

namespace {

const char* const kSourceName = "MAP29361206-X1.BMP";
const char* const kTargetName = "MAP29361206-X2.BMP";
const Bytes kOldTarget = {'o', 'l', 'd'};

class TRangeCheckingProgress : public TProgressSink {
 public:
  void SetRange(int minimum, int maximum) override {
    minimum_ = minimum;
    maximum_ = maximum;
    ranged_ = true;
  }
  void SetPosition(int value) override {
    Check(ranged_ && value >= minimum_ && value <= maximum_, "progress outside its range");
  }

 private:
  int minimum_ = 0, maximum_ = 0;
  bool ranged_ = false;
};

// Target row j is source row 2j + 1 in stored order, target pixel i its pixel 2i.
void CheckTarget(const Bytes& source, const Bytes& target) {
  TMapHeader header;
  std::memcpy(header.bytes.data(), source.data(), kMapHeaderSize);
  const THalfMapGeometry g = HalfMapGeometry(header, static_cast<std::int64_t>(source.size()));
  Check(target.size() == g.fileSize2, "target size differs from its bfSize");
  for (std::int64_t j = 0; j < g.height2; ++j) {
    const std::uint8_t* from = source.data() + kMapHeaderSize + (2 * j + 1) * g.sourceStride;
    const std::uint8_t* to = target.data() + kMapHeaderSize + j * g.rowSize2;
    for (std::int64_t i = 0; i < g.width2; ++i) Check(to[i] == from[2 * i], "target pixel is not the source's");
    for (std::int64_t i = g.width2; i < g.rowSize2; ++i) Check(to[i] == 0, "target padding is not 0");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& folder = fuzz_support::TScratchFolder::Get();
  folder.Clear();
  fuzz_support::WriteFile(folder.File(kSourceName), data, size);
  fuzz_support::WriteFile(folder.File(kTargetName), kOldTarget.data(), kOldTarget.size());
  const std::vector<std::string> names{kSourceName, kTargetName};

  TRangeCheckingProgress progress;
  try {
    MakeHalfMap(folder.Path(), "X", progress, [] {});
  } catch (const Exception&) {
    Check(fuzz_support::ReadFile(folder.File(kTargetName)) == kOldTarget, "a failed run changed the old target");
    Check(folder.Names() == names, "a failed run left a file behind");
    return 0;
  }
  Check(folder.Names() == names, "a finished run left other files");
  CheckTarget(Bytes(data, data + size), fuzz_support::ReadFile(folder.File(kTargetName)));
  return 0;
}
