// The grid job: one map group at one scale, from its base map to its target maps.

#include "gridtool/job/grid_job.h"

#include <memory>
#include <vector>

#include "bigbitmap/big_bitmap.h"
#include "gridtool/job/grid_run.h"
#include "gridtool/job/target_saving.h"
#include "gridtool/maps/map_layout.h"
#include "platform/os/progress_pace.h"
#include "platform/streams/memory_stream.h"

namespace {

constexpr std::array<std::uint8_t, 256> MakeBlendTable() {
  std::array<std::uint8_t, 256> table{};
  for (unsigned v = 0; v < 256; ++v) table[v] = BlendByte(static_cast<std::uint8_t>(v));
  return table;
}
constexpr std::array<std::uint8_t, 256> kBlend = MakeBlendTable();

}  // namespace

std::int32_t GridSpacing(TMapScale scale) {
  switch (scale) {
    case msHalf: return 4;
    case msQuarter: return 2;
    default: return 8;
  }
}

std::int32_t GridPhase(std::int32_t delta, TMapScale scale) {
  const std::int32_t phase = (delta % 8 + 8) % 8;
  switch (scale) {
    case msHalf: return phase / 2;
    case msQuarter: return phase / 4;
    default: return phase;
  }
}

std::int32_t DrawnDelta(std::int32_t delta, TMapScale scale) {
  // The grid repeats every 8 full-scale dots, so the phase is taken back into -3..+4.
  const std::int32_t dots = GridPhase(delta, scale) * (8 / GridSpacing(scale));
  return dots > 4 ? dots - 8 : dots;
}

void LightenGridRow(std::uint8_t* row, std::int32_t width, std::int32_t y, const TGridLines& lines) {
  if (lines.IsGridRow(y)) {
    for (std::int64_t i = 0, n = std::int64_t{width} * 3; i < n; ++i) row[i] = kBlend[row[i]];
    return;
  }
  for (std::int32_t x = lines.ColumnPhase; x < width; x += lines.Spacing) {
    std::uint8_t* pixel = row + std::int64_t{x} * 3;
    pixel[0] = kBlend[pixel[0]];
    pixel[1] = kBlend[pixel[1]];
    pixel[2] = kBlend[pixel[2]];
  }
}

std::int32_t DrawingPercent(std::int32_t y, std::int32_t height) {
  return static_cast<std::int32_t>((std::int64_t{y} + 1) * 100 / height);
}

void TGridRun::MakeGriddedMap(TFacet facet, TMapScale scale) {
  const std::string baseName = GetBaseMapFileName(request_.MapFolder, facet, events_.BaseMapType(), scale);
  fileInWork_ = baseName;
  listener_.MapStarted(facet, scale, baseName);
  events_.JobStarted(facet, scale);
  events_.StageStarted(TGridStage::Check);
  // With the targets going to another folder the map folder is only read, and a dry run writes
  // nothing anywhere: a base map in the illegal format is then repaired in memory and loaded
  // from there. The repair is told once it is done, so that a failed repair leaves the stage
  // that was under way as the last one told.
  std::unique_ptr<TMemoryStream> repaired;
  if (IsIllegalFormat(baseName)) {
    if (request_.WritesElsewhere() || request_.DryRun) {
      repaired = std::make_unique<TMemoryStream>();
      BuildRepairedImage(baseName, *repaired);
      if (request_.WritesElsewhere()) {
        listener_.BaseMapRepairedInMemory(baseName);
      } else {
        CheckBadDataName(baseName);
        listener_.BaseMapRepaired(baseName, BadDataFileName(baseName));
      }
    } else {
      FixIllegalFormat(baseName);
      listener_.BaseMapRepaired(baseName, BadDataFileName(baseName));
    }
    events_.StageStarted(TGridStage::Repaired);
  }
  const TGridLines lines = TGridLines::For(scale, request_.DeltaY, request_.DeltaX);

  TBigBitmap base;
  events_.StageStarted(TGridStage::Loading);
  if (repaired) {
    repaired->SetPosition(0);
    base.LoadFromStream(*repaired);
    repaired.reset();
  } else {
    base.LoadFromFile(baseName);
  }
  listener_.BaseMapLoaded(baseName, TMapSize{base.GetWidth(), base.GetHeight()});

  {
    auto work = std::make_unique<TBigBitmap>();
    work->SetPixelFormat(bbpf24bit);
    work->SetWidth(base.GetWidth());
    work->SetHeight(base.GetHeight());
    work->SetDrawMode(bbdmStretch);
    work->Canvas().Draw(0, 0, base);

    // The caller handles its messages after every row, so that Cancel and a close take effect
    // after the current one; the progress, and so a window's painting of it, is paced, and the
    // last row's is always told.
    TProgressPace pace(request_.ProgressClock);
    const std::int32_t width = work->GetWidth(), height = work->GetHeight();
    for (std::int32_t y = 0; y < height; ++y) {
      LightenGridRow(work->GetScanline(y), width, y, lines);
      if (pace.Due() || y == height - 1) events_.RowDrawn(y, DrawingPercent(y, base.GetHeight()));
      events_.ProcessMessages();
      if (events_.StopRequested() != TGridStop::None) {
        fileInWork_.clear();
        return;
      }
    }

    events_.StageStarted(TGridStage::Reducing);
    base.Canvas().Draw(0, 0, *work);
  }

  events_.StageStarted(TGridStage::Saving);
  const TTargetNames targets = GetTrgMapFileNames(request_.TargetFolder(), facet, events_.TargetMapType(), scale);
  if (request_.DryRun)
    PlanTargets(base, targets, listener_, fileInWork_);
  else
    SaveTargets(base, targets, listener_, fileInWork_);
  fileInWork_.clear();
  listener_.MapFinished(facet, scale);
}
