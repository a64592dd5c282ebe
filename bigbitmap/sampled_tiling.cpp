#include "bigbitmap/sampled_tiling.h"

#include <algorithm>
#include <limits>

#include "platform/graphics/gdi.h"

namespace {

constexpr std::int32_t kStripPixels = 1024;  // strip side at step 1

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

int SampleStep(std::int64_t destExtent, std::int64_t imageExtent, bool vertical) {
  if (vertical ? destExtent <= 256 : destExtent < 256) return 1;
  if (imageExtent >= destExtent) return 1;
  if (4 * imageExtent <= destExtent) return 4;
  if (2 * imageExtent <= destExtent) return 2;
  return 1;
}

TSampledTiling::TAxis TSampledTiling::MakeAxis(std::int32_t from, std::int32_t to, std::int32_t imageExtent,
                                               bool vertical) {
  TAxis axis;
  axis.origin = from;
  axis.sign = to > from ? 1 : -1;
  axis.extent = axis.sign * (std::int64_t{to} - from);
  axis.step = SampleStep(axis.extent, imageExtent, vertical);
  axis.strip = kStripPixels / axis.step;
  axis.samples = axis.extent / axis.step;
  return axis;
}

TSampledTiling::TSampledTiling(const TRect& dest, std::int32_t imageWidth, std::int32_t imageHeight)
    : x_(MakeAxis(dest.Left, dest.Right, imageWidth, false)),
      y_(MakeAxis(dest.Top, dest.Bottom, imageHeight, true)),
      samplesX_(x_.samples),
      samplesY_(y_.samples),
      imageWidth_(imageWidth),
      imageHeight_(imageHeight) {}

std::int64_t TSampledTiling::TAxis::Used(std::int64_t tile) const {
  return std::min<std::int64_t>(strip, samples - tile * strip);
}

std::int64_t TSampledTiling::TAxis::Covered(std::int64_t tile) const {
  // The last tile takes the rest of the extent, the remainder of the step included.
  return tile == Tiles() - 1 ? extent - tile * strip * step : std::int64_t{strip} * step;
}

bool TSampledTiling::TAxis::VisibleTiles(std::int64_t low, std::int64_t high, std::int64_t& first,
                                         std::int64_t& last) const {
  // Offsets k from the origin corner whose pixel origin + sign * k lies in [low, high).
  std::int64_t from = sign > 0 ? low - origin : origin - high + 1;
  std::int64_t to = sign > 0 ? high - origin : origin - low + 1;
  from = std::max<std::int64_t>(from, 0);
  to = std::min(to, extent);
  if (from >= to || Tiles() == 0) return false;
  const std::int64_t tilePixels = std::int64_t{strip} * step;
  first = std::min(from / tilePixels, Tiles() - 1);
  last = std::min((to - 1) / tilePixels, Tiles() - 1);
  return true;
}

TSampledTile TSampledTiling::Tile(std::int64_t column, std::int64_t row) const {
  TSampledTile tile;
  tile.Column = static_cast<std::int32_t>(column);
  tile.Row = static_cast<std::int32_t>(row);
  tile.FirstSampleX = column * x_.strip;
  tile.FirstSampleY = row * y_.strip;
  tile.SamplesX = static_cast<std::int32_t>(x_.Used(column));
  tile.SamplesY = static_cast<std::int32_t>(y_.Used(row));
  // Tile corners lie between D's edges, so they fit 32 bits; so do the sizes (at most 1027).
  const std::int64_t x0 = x_.origin + x_.sign * column * x_.strip * x_.step;
  const std::int64_t y0 = y_.origin + y_.sign * row * y_.strip * y_.step;
  const std::int64_t width = x_.Covered(column);
  const std::int64_t height = y_.Covered(row);
  tile.X = static_cast<std::int32_t>(x0);
  tile.Y = static_cast<std::int32_t>(y0);
  tile.Width = static_cast<std::int32_t>(x_.sign * width);
  tile.Height = static_cast<std::int32_t>(y_.sign * height);
  const std::int64_t left = x_.sign > 0 ? x0 : x0 - width + 1;
  const std::int64_t top = y_.sign > 0 ? y0 : y0 - height + 1;
  tile.Span = TRect{ClampToInt32(left), ClampToInt32(top), ClampToInt32(left + width), ClampToInt32(top + height)};
  return tile;
}

void TSampledTiling::ForEachVisibleTile(const TRect& clip,
                                        const std::function<void(const TSampledTile&)>& visit) const {
  if (IsEmpty()) return;
  std::int64_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  if (!x_.VisibleTiles(clip.Left, clip.Right, firstColumn, lastColumn)) return;
  if (!y_.VisibleTiles(clip.Top, clip.Bottom, firstRow, lastRow)) return;
  for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
      const TSampledTile tile = Tile(column, row);
      TRect overlap;
      if (IntersectRect(overlap, tile.Span, clip)) visit(tile);
    }
  }
}
