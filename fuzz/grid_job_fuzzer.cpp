// The grid job (MakeGriddedMap) on a folder whose base map is any bytes, beside an older first
// target. Whatever happens, no temporary file may stay and the base map's bytes must survive (in
// place, or under the bad-data name after a repair); a failed job keeps the older target and
// makes no backup; a finished one backs it up once and leaves two equal targets of the base
// map's size.

#include <cstdint>

#include "bigbitmap/big_bitmap.h"
#include "fuzz/fuzz_support.h"
#include "gridtool/job/grid_run.h"
#include "gridtool/maps/map_layout.h"
#include "platform/os/exceptions.h"

using fuzz_support::Bytes;
using fuzz_support::Check;

namespace {

// Run-length base maps may announce images far larger than their bytes; the job over
// those only makes each run slow (its working copy has 3 bytes a pixel).
constexpr std::int64_t kPixelBudget = std::int64_t{1} << 18;

bool Exists(const std::string& path) { return !fuzz_support::ReadFile(path).empty(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::TDeclaredImage declared = fuzz_support::DeclaredImage(data, size);
  if (declared.runLength && declared.pixels > kPixelBudget) return 0;

  const auto& folder = fuzz_support::TScratchFolder::Get();
  folder.Clear();
  const auto scale = static_cast<TMapScale>(size % kMapScaleCount);
  TGridRequest request;
  request.MapFolder = folder.Path();
  request.DeltaY = -1;
  request.DeltaX = 3;
  TPresetGridRunEvents events;  // base type normal, target type X-ray
  const std::string base = GetBaseMapFileName(request.MapFolder, fcFeluccaTrammel, events.BaseType, scale);
  const TTargetNames targets = GetTrgMapFileNames(request.MapFolder, fcFeluccaTrammel, events.TargetType, scale);
  fuzz_support::WriteFile(base, data, size);
  const Bytes original(data, data + size);
  const Bytes olderTarget = {'o', 'l', 'd'};
  fuzz_support::WriteFile(targets.First, olderTarget.data(), olderTarget.size());

  bool finished = true;
  try {
    TGridRun(request, events).MakeGriddedMap(fcFeluccaTrammel, scale);
  } catch (const Exception&) {
    finished = false;
  }
  Check(!fuzz_support::HasTemporaryFile(folder.Names()), "a temporary file was left behind");
  const std::string bad = BadDataFileName(base);
  Check(fuzz_support::ReadFile(Exists(bad) ? bad : base) == original, "the base map's bytes were lost");
  if (!finished) {
    Check(fuzz_support::ReadFile(targets.First) == olderTarget && !Exists(targets.Second),
          "a failed job wrote a target");
    Check(!Exists(BackupFileName(targets.First)), "a failed job made a backup");
    return 0;
  }
  Check(fuzz_support::ReadFile(BackupFileName(targets.First)) == olderTarget, "the older target was not backed up");
  Check(!Exists(BackupFileName(targets.Second)), "a backup was made of a target that did not exist");

  const Bytes first = fuzz_support::ReadFile(targets.First);
  Check(first == fuzz_support::ReadFile(targets.Second), "the two targets differ");
  TBigBitmap loadedBase, loadedTarget;
  loadedBase.LoadFromFile(base);
  loadedTarget.LoadFromFile(targets.First);
  Check(loadedTarget.GetWidth() == loadedBase.GetWidth() && loadedTarget.GetHeight() == loadedBase.GetHeight() &&
            loadedTarget.GetPixelFormat() == loadedBase.GetPixelFormat(),
        "the target's size or format differs from the base map's");
  return 0;
}
