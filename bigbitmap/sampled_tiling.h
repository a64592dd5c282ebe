#pragma once
// TSampledTiling: where TBigBitmap's sampled drawing puts its tiles.
//
// The destination rectangle D (Right < Left or Bottom < Top mirror) is covered by
// nx x ny samples of the image, taken by truncation (sample k of nx is source column
// k * Width div nx), each drawn as a block of c x e destination pixels, where the steps c
// and e are 1, 2 or 4: enlarging by two or four, the samples are taken at a half or a
// quarter of the destination's resolution and replication does the rest. The samples go
// through a strip of Tw x Th = 1024/c x 1024/e, one tile of the destination at a time:
// tile (tx, ty) holds samples tx*Tw .. and ty*Th .., and covers 1024 x 1024 destination
// pixels, except that the last tile column and row take the rest, remainder included.
//
// Tiles are visited column by column, top to bottom, and only those that overlap the clip
// box: the walk starts and ends at the first and last visible tile, so a destination far
// larger than what can be seen costs only what can be seen.

#include <cstdint>
#include <functional>

#include "platform/graphics/graphics_types.h"

// The step c (or e) for a destination extent d over an image extent n: 1 below 256
// (`vertical`: up to 256) or when not enlarging; else 4 when 4n <= d, 2 when 2n <= d, else 1.
int SampleStep(std::int64_t destExtent, std::int64_t imageExtent, bool vertical);

struct TSampledTile {
  std::int32_t Column = 0;        // tx
  std::int32_t Row = 0;           // ty
  std::int64_t FirstSampleX = 0;  // tx * Tw
  std::int64_t FirstSampleY = 0;  // ty * Th
  std::int32_t SamplesX = 0;      // sw: strip columns used
  std::int32_t SamplesY = 0;      // sh: strip rows used
  // The StretchDIBits destination: origin corner and signed size (negative: mirrored).
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // The pixels covered, Right and Bottom exclusive (a mirrored span x1 .. x0 is x1+1 .. x0+1).
  TRect Span;
};

class TSampledTiling {
 public:
  TSampledTiling(const TRect& dest, std::int32_t imageWidth, std::int32_t imageHeight);

  // True when D has no width or no height: nothing is drawn.
  bool IsEmpty() const { return samplesX_ == 0 || samplesY_ == 0; }
  int StepX() const { return x_.step; }
  int StepY() const { return y_.step; }
  std::int32_t StripWidth() const { return x_.strip; }
  std::int32_t StripHeight() const { return y_.strip; }
  std::int64_t SamplesX() const { return samplesX_; }
  std::int64_t SamplesY() const { return samplesY_; }
  std::int64_t TileColumns() const { return x_.Tiles(); }
  std::int64_t TileRows() const { return y_.Tiles(); }

  // Source column of sample k across and source row of sample k down.
  std::int64_t SourceColumn(std::int64_t sample) const { return sample * imageWidth_ / samplesX_; }
  std::int64_t SourceRow(std::int64_t sample) const { return sample * imageHeight_ / samplesY_; }

  TSampledTile Tile(std::int64_t column, std::int64_t row) const;
  // Calls visit for every tile that overlaps clip (IntersectRect), column by column.
  void ForEachVisibleTile(const TRect& clip, const std::function<void(const TSampledTile&)>& visit) const;

 private:
  // One direction of the plan.
  struct TAxis {
    std::int64_t origin = 0;  // D.Left or D.Top
    std::int64_t extent = 0;  // |D.Right - D.Left|
    int sign = 1;             // -1 when mirrored
    int step = 1;             // c or e
    std::int32_t strip = 1024;
    std::int64_t samples = 0;  // nx or ny

    std::int64_t Tiles() const { return samples == 0 ? 0 : (samples + strip - 1) / strip; }
    std::int64_t Used(std::int64_t tile) const;     // samples in the tile
    std::int64_t Covered(std::int64_t tile) const;  // destination pixels of the tile
    // First and last tile holding pixels in [low, high); false when none does.
    bool VisibleTiles(std::int64_t low, std::int64_t high, std::int64_t& first, std::int64_t& last) const;
  };
  static TAxis MakeAxis(std::int32_t from, std::int32_t to, std::int32_t imageExtent, bool vertical);

  TAxis x_;
  TAxis y_;
  std::int64_t samplesX_ = 0;
  std::int64_t samplesY_ = 0;
  std::int64_t imageWidth_ = 0;
  std::int64_t imageHeight_ = 0;
};
