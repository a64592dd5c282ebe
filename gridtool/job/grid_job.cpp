// The grid job: one map group at one scale, from its base map to its target maps.

#include "gridtool/job/grid_job.h"

#include <memory>
#include <vector>

#include "bigbitmap/big_bitmap.h"
#include "gridtool/job/target_saving.h"
#include "gridtool/maps/map_layout.h"
#include "gridtool/window_logic/grid_tool.h"
#include "platform/os/progress_pace.h"
#include "platform/streams/memory_stream.h"

namespace {

constexpr std::array<std::uint8_t, 256> MakeBlendTable() {
  std::array<std::uint8_t, 256> table{};
  for (unsigned v = 0; v < 256; ++v) table[v] = BlendByte(static_cast<std::uint8_t>(v));
  return table;
}
constexpr std::array<std::uint8_t, 256> kBlend = MakeBlendTable();

// Hands every event on to the run's listener (if any) and keeps the file that the job is at.
class TFileTracker : public TGridRunListener {
 public:
  TFileTracker(std::string& file, TGridRunListener* next) : file_(file), next_(next) {}

  void MapStarted(TFacet facet, TMapScale scale, const std::string& baseMap) override {
    file_ = baseMap;
    if (next_) next_->MapStarted(facet, scale, baseMap);
  }
  void BaseMapRepaired(const std::string& baseMap, const std::string& badData) override {
    if (next_) next_->BaseMapRepaired(baseMap, badData);
  }
  void BaseMapRepairedInMemory(const std::string& baseMap) override {
    if (next_) next_->BaseMapRepairedInMemory(baseMap);
  }
  void TargetStarted(const std::string& target) override {
    file_ = target;
    if (next_) next_->TargetStarted(target);
  }
  void TargetBackedUp(const std::string& target, const std::string& backup) override {
    if (next_) next_->TargetBackedUp(target, backup);
  }
  void TargetBackupKept(const std::string& target, const std::string& backup) override {
    if (next_) next_->TargetBackupKept(target, backup);
  }
  void TargetWritten(const std::string& target) override {
    if (next_) next_->TargetWritten(target);
  }
  void MapFinished(TFacet facet, TMapScale scale) override {
    file_.clear();
    if (next_) next_->MapFinished(facet, scale);
  }

 private:
  std::string& file_;
  TGridRunListener* next_;
};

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

void TGridTool::MakeGriddedMap(TFacet facet, TMapScale scale) {
  const std::string baseName = GetBaseMapFileName(MapFolder, facet, GetBaseMapType(), scale);
  const std::string label = GetMapLabel(facet, scale);
  const TGridTexts& texts = GridTexts();
  auto announce = [&](const std::string& stage) {
    view_.ShowStatus(label + stage);
    view_.Repaint();
  };
  TFileTracker listener(fileInWork_, listener_);

  listener.MapStarted(facet, scale, baseName);
  announce("");
  announce(texts.CheckStage);
  // With the targets going to another folder the map folder is only read, and a dry run writes
  // nothing anywhere: a base map in the illegal format is then repaired in memory and loaded
  // from there. The repair is announced once it is done, so that a failed repair leaves the
  // stage that was under way in the status bar.
  std::unique_ptr<TMemoryStream> repaired;
  if (IsIllegalFormat(baseName)) {
    if (WritesElsewhere() || DryRun) {
      repaired = std::make_unique<TMemoryStream>();
      BuildRepairedImage(baseName, *repaired);
      if (WritesElsewhere()) {
        listener.BaseMapRepairedInMemory(baseName);
      } else {
        CheckBadDataName(baseName);
        listener.BaseMapRepaired(baseName, BadDataFileName(baseName));
      }
    } else {
      FixIllegalFormat(baseName);
      listener.BaseMapRepaired(baseName, BadDataFileName(baseName));
    }
    announce(texts.RepairedStage);
  }
  const TGridLines lines = TGridLines::For(scale, DeltaY, DeltaX);

  TBigBitmap base;
  announce(texts.LoadingStage);
  if (repaired) {
    repaired->SetPosition(0);
    base.LoadFromStream(*repaired);
    repaired.reset();
  } else {
    base.LoadFromFile(baseName);
  }

  {
    auto work = std::make_unique<TBigBitmap>();
    work->SetPixelFormat(bbpf24bit);
    work->SetWidth(base.GetWidth());
    work->SetHeight(base.GetHeight());
    work->SetDrawMode(bbdmStretch);
    work->Canvas().Draw(0, 0, base);

    // The window handles its messages after every row, so that Cancel and a close take effect
    // after the current one; the progress text, and so its painting, is paced, and the last
    // row's always shows.
    TProgressPace pace(ProgressClock);
    const std::int32_t width = work->GetWidth(), height = work->GetHeight();
    for (std::int32_t y = 0; y < height; ++y) {
      LightenGridRow(work->GetScanline(y), width, y, lines);
      if (pace.Due() || y == height - 1)
        view_.ShowStatus(label + texts.DrawingStage + std::to_string(DrawingPercent(y, base.GetHeight())) +
                         texts.DrawingStageEnd);
      view_.ProcessMessages();
      if (StopRequested()) {
        fileInWork_.clear();
        return;
      }
    }

    announce(texts.ReducingStage);
    base.Canvas().Draw(0, 0, *work);
  }

  announce(texts.SavingStage);
  const TTargetNames targets = GetTrgMapFileNames(TargetFolder(), facet, GetTrgMapType(), scale);
  if (DryRun)
    PlanTargets(base, targets, listener);
  else
    SaveTargets(base, targets, listener);
  listener.MapFinished(facet, scale);
}
