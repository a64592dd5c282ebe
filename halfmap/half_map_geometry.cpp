#include "halfmap/half_map_geometry.h"

#include <limits>

#include "halfmap/force_break.h"

namespace {

constexpr std::int64_t kMaxFileSize = std::numeric_limits<std::int32_t>::max();

}  // namespace

THalfMapGeometry HalfMapGeometry(const TMapHeader& source, std::int64_t sourceFileSize) {
  if (source.InfoSize() != kInfoHeaderSize) throw EForceBreak(kBadInfoHeader);
  const std::int64_t w = source.Width();
  const std::int64_t h = source.Height();
  if (w < 0 || h < 0) throw EForceBreak(kNegativeSize);
  if (w < 2 || h < 2) throw EForceBreak(kTooSmall);

  const bool padded = w % 4 != 0 && sourceFileSize - kMapHeaderSize == PaddedRowSize(w) * h;
  const std::int64_t stride = padded ? PaddedRowSize(w) : w;
  // Both factors are below 2^31, so the 64-bit products cannot overflow.
  if (stride * h + kMapHeaderSize > kMaxFileSize) throw EForceBreak(kTooLarge);

  THalfMapGeometry g;
  g.width = static_cast<std::int32_t>(w);
  g.height = static_cast<std::int32_t>(h);
  g.sourceStride = stride;
  g.width2 = g.width / 2;
  g.height2 = g.height / 2;
  const std::int64_t rowSize2 = PaddedRowSize(g.width2);
  const std::int64_t fileSize2 = rowSize2 * g.height2 + kMapHeaderSize;
  if (fileSize2 > kMaxFileSize) throw EForceBreak(kTooLarge);
  g.rowSize2 = static_cast<std::int32_t>(rowSize2);
  g.fileSize2 = static_cast<std::uint32_t>(fileSize2);
  return g;
}

TMapHeader HalfMapHeader(const TMapHeader& source, const THalfMapGeometry& geometry) {
  TMapHeader target = source;
  target.SetFileSize(geometry.fileSize2);
  target.SetWidth(geometry.width2);
  target.SetHeight(geometry.height2);
  return target;
}
