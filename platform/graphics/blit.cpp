#include "platform/graphics/blit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics/blit_rows.h"
#include "platform/graphics/raster_op.h"
#include "platform/os/exceptions.h"

namespace {

constexpr const char* kWho = "StretchBlit";
// Destinations of at least this many written bytes are streamed (see ChoosePlan).
constexpr std::int64_t kStreamingBytes = std::int64_t{1} << 20;

// One axis of the blit: which destination pixels are drawn (after clipping) and which
// source pixel each of them takes.
struct TAxis {
  std::int64_t origin = 0;        // destRect.Left (or Top)
  std::int64_t destLength = 0;    // |destination size|, > 0
  bool mirrored = false;          // destination size < 0
  std::int64_t sourceStart = 0;   // sourceRect.Left (or Top)
  std::int64_t sourceLength = 0;  // source size, > 0
  std::int64_t first = 0;         // drawn destination pixels: [first, last)
  std::int64_t last = 0;

  // Source pixel for destination pixel d (first <= d < last).
  std::int64_t SourceOf(std::int64_t d) const {
    const std::int64_t k = mirrored ? origin - d : d - origin;
    return sourceStart + k * sourceLength / destLength;
  }
};

// Sets up an axis and clips it to [clipFirst, clipLast) and [0, bound). False when nothing
// on this axis is drawn.
bool SetUpAxis(TAxis& axis, std::int64_t destOrigin, std::int64_t destSize, std::int64_t sourceStart,
               std::int64_t sourceSize, std::int64_t clipFirst, std::int64_t clipLast, std::int64_t bound) {
  axis.origin = destOrigin;
  axis.mirrored = destSize < 0;
  axis.destLength = axis.mirrored ? -destSize : destSize;
  axis.sourceStart = sourceStart;
  axis.sourceLength = sourceSize;
  // A negative size at origin o covers o + size + 1 .. o, as the Windows blits do.
  const std::int64_t coverFirst = axis.mirrored ? destOrigin + destSize + 1 : destOrigin;
  axis.first = std::max({coverFirst, clipFirst, std::int64_t{0}});
  axis.last = std::min({coverFirst + axis.destLength, clipLast, bound});
  return axis.first < axis.last;
}

int EffectiveColorCount(const TPixelSurface& surface) {
  if (surface.BitsPerPixel > 8) return 0;
  return std::min(surface.ColorCount, 1 << surface.BitsPerPixel);
}

std::span<const TRGBQuad> EffectiveTable(const TPixelSurface& surface) {
  return {surface.ColorTable, static_cast<std::size_t>(EffectiveColorCount(surface))};
}

bool SameColours(std::span<const TRGBQuad> a, std::span<const TRGBQuad> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].rgbRed != b[i].rgbRed || a[i].rgbGreen != b[i].rgbGreen || a[i].rgbBlue != b[i].rgbBlue) return false;
  return true;
}

std::uint32_t PackColour(const TRGBQuad& q) {
  return (std::uint32_t{q.rgbRed} << 16) | (std::uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
}

// Colours of all 2^bits indexes of an indexed surface (black beyond its table).
std::array<std::uint32_t, 256> PaletteColours(const TPixelSurface& surface) {
  std::array<std::uint32_t, 256> colours{};
  const auto table = EffectiveTable(surface);
  for (std::size_t i = 0; i < table.size(); ++i) colours[i] = PackColour(table[i]);
  return colours;
}

// The bytes that a surface's rows occupy, as addresses: [first, last).
struct TByteRange {
  std::uintptr_t first = 0;
  std::uintptr_t last = 0;
};

TByteRange BlockOf(const TPixelSurface& surface) {
  if (surface.Width == 0 || surface.Height == 0) return {};
  const auto first = reinterpret_cast<std::uintptr_t>(surface.Bits);
  const auto size = static_cast<std::uintptr_t>(surface.Height - 1) * static_cast<std::uintptr_t>(surface.Stride) +
                    static_cast<std::uintptr_t>(PixelRowBytes(surface.Width, surface.BitsPerPixel, 1));
  return {first, first + size};
}

bool Overlap(const TByteRange& a, const TByteRange& b) {
  return a.first < a.last && b.first < b.last && a.first < b.last && b.first < a.last;
}

// How each row moves.
enum class TRowPlan {
  kBlockCopy,  // same bytes in and out: memcpy of the run
  kIndexes,    // indexed to indexed: fetch indexes, translate through a table, store
  kExpand,     // 8 bits to 24/32 bits: one fused pass through the palette
  kColours,    // anything else to 24/32 bits: fetch colours, store colours
  kReduce,     // 24/32 bits to indexed: through the colour reducer
};

class TBlitter {
 public:
  TBlitter(const TPixelSurface& dest, const TPixelSurface& source, const TAxis& columns, const TAxis& rows,
           std::uint8_t rasterOp, TColorReducer* reducer)
      : dest_(dest), source_(source), cols_(columns), rows_(rows), reducer_(reducer), rasterOp_(rasterOp) {}

  void Run();

 private:
  // Rows converted straight into the destination (SRCCOPY).
  void RunCopy();
  // Rows converted into a scratch row, then combined with the destination by the raster operation.
  void RunRasterOp();
  void ChoosePlan();
  void MapColumns();
  // Inlined into both row loops: a call per row would slow the small blits of the sampled
  // drawing, which go through the SRCCOPY loop by the thousand.
  [[gnu::always_inline]] inline void DrawRow(const std::uint8_t* sourceRow, std::uint8_t* destRow);
  TColorReducer& Reducer();

  const TPixelSurface& dest_;
  const TPixelSurface& source_;
  const TAxis& cols_;
  const TAxis& rows_;
  TColorReducer* reducer_;
  std::optional<TColorReducer> ownReducer_;

  TRowPlan plan_ = TRowPlan::kColours;
  std::int32_t runLength_ = 0;  // destination pixels per row
  std::int32_t destX0_ = 0;     // first destination column
  std::int32_t sourceX0_ = 0;   // first source column when not mapped
  bool mapped_ = false;         // source columns come from columnMap_
  std::vector<std::int32_t> columnMap_;
  bool translate_ = false;  // kIndexes: indexes pass through indexMap_
  std::array<std::uint8_t, 256> indexMap_{};
  std::array<std::uint32_t, 256> palette_{};
  std::vector<std::uint8_t> indexBuffer_;
  std::vector<std::uint32_t> colourBuffer_;
  blit_rows::FetchIndexes fetchIndexes_ = nullptr;
  blit_rows::FetchColours fetchColours_ = nullptr;
  blit_rows::StoreIndexes storeIndexes_ = nullptr;
  blit_rows::StoreColours storeColours_ = nullptr;
  blit_rows::ExpandIndexes expand_ = nullptr;
  bool fuseReduce_ = false;  // kReduce from contiguous 24/32-bit pixels
  bool streaming_ = false;   // kExpand writes past the caches
  std::uint8_t rasterOp_;    // truth table of the copy mode (raster_op.h)
};

TColorReducer& TBlitter::Reducer() {
  if (reducer_ == nullptr) reducer_ = &ownReducer_.emplace();
  reducer_->UseTable(EffectiveTable(dest_));
  return *reducer_;
}

void TBlitter::ChoosePlan() {
  const int sourceBits = source_.BitsPerPixel;
  const int destBits = dest_.BitsPerPixel;
  const bool sourceIndexed = sourceBits <= 8;
  const bool destIndexed = destBits <= 8;
  mapped_ = cols_.mirrored || cols_.destLength != cols_.sourceLength;
  runLength_ = static_cast<std::int32_t>(cols_.last - cols_.first);
  destX0_ = static_cast<std::int32_t>(cols_.first);
  sourceX0_ = static_cast<std::int32_t>(cols_.SourceOf(cols_.first));

  if (sourceIndexed && destIndexed) {
    // Translate every possible source index once; same colours keep their index.
    const bool sameTables = SameColours(EffectiveTable(source_), EffectiveTable(dest_));
    const int sourceCount = EffectiveColorCount(source_);
    const int possible = 1 << sourceBits;
    bool identity = true;
    std::optional<std::uint8_t> blackIndex;
    TColorReducer* reducer = nullptr;  // keyed to the destination's table when first needed
    const auto nearest = [&](std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
      if (reducer == nullptr) reducer = &Reducer();
      return reducer->NearestIndex(red, green, blue);
    };
    for (int i = 0; i < possible; ++i) {
      if (sameTables && i < sourceCount) {
        indexMap_[i] = static_cast<std::uint8_t>(i);
        continue;
      }
      if (i >= sourceCount) {
        if (!blackIndex) blackIndex = nearest(0, 0, 0);
        indexMap_[i] = *blackIndex;
      } else {
        const TRGBQuad& q = source_.ColorTable[i];
        indexMap_[i] = nearest(q.rgbRed, q.rgbGreen, q.rgbBlue);
      }
      identity = identity && indexMap_[i] == i;
    }
    translate_ = !identity;
    if (!translate_ && !mapped_ && sourceBits == 8 && destBits == 8) {
      plan_ = TRowPlan::kBlockCopy;
      return;
    }
    plan_ = TRowPlan::kIndexes;
    fetchIndexes_ = blit_rows::IndexFetcher(sourceBits, mapped_);
    storeIndexes_ = blit_rows::IndexStorer(destBits);
    indexBuffer_.resize(static_cast<std::size_t>(runLength_));
    return;
  }

  if (!sourceIndexed && sourceBits == destBits && !mapped_) {
    plan_ = TRowPlan::kBlockCopy;
    return;
  }
  if (sourceIndexed) palette_ = PaletteColours(source_);
  if (sourceBits == 8 && !destIndexed) {
    plan_ = TRowPlan::kExpand;
    if (destBits == 32)
      for (auto& colour : palette_) colour |= 0xFF000000u;
    // A window-sized 32-bit destination is written past the caches: its lines would only
    // be read in to be overwritten. Not when enlarging down, where rows are copied from
    // the row just written and that row had better still be in the cache.
    const std::int64_t writtenBytes = std::int64_t{runLength_} * (destBits / 8) * (rows_.last - rows_.first);
    streaming_ = destBits == 32 && !mapped_ && rows_.destLength <= rows_.sourceLength &&
                 writtenBytes >= kStreamingBytes && rasterOp_ == kRopSourceCopy;
    expand_ = blit_rows::IndexExpander(destBits, mapped_, streaming_);
    return;
  }
  fetchColours_ = blit_rows::ColourFetcher(sourceBits, mapped_);
  fuseReduce_ = destIndexed && !mapped_;  // contiguous 24/32-bit pixels reduce in place
  if (!fuseReduce_) colourBuffer_.resize(static_cast<std::size_t>(runLength_));
  if (destIndexed) {
    plan_ = TRowPlan::kReduce;
    Reducer();  // keyed to the destination's table before the first row
    storeIndexes_ = blit_rows::IndexStorer(destBits);
    if (destBits != 8) indexBuffer_.resize(static_cast<std::size_t>(runLength_));
  } else {
    plan_ = TRowPlan::kColours;
    storeColours_ = blit_rows::ColourStorer(destBits);
  }
}

void TBlitter::MapColumns() {
  if (!mapped_) return;
  columnMap_.resize(static_cast<std::size_t>(runLength_));
  for (std::int32_t i = 0; i < runLength_; ++i)
    columnMap_[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(cols_.SourceOf(cols_.first + i));
}

void TBlitter::DrawRow(const std::uint8_t* sourceRow, std::uint8_t* destRow) {
  const std::int32_t* columns = mapped_ ? columnMap_.data() : nullptr;
  switch (plan_) {
    case TRowPlan::kBlockCopy: {
      const std::ptrdiff_t bytes = dest_.BitsPerPixel / 8;
      std::memcpy(destRow + destX0_ * bytes, sourceRow + sourceX0_ * bytes,
                  static_cast<std::size_t>(runLength_ * bytes));
      break;
    }
    case TRowPlan::kIndexes: {
      std::uint8_t* indexes = indexBuffer_.data();
      fetchIndexes_(sourceRow, sourceX0_, columns, runLength_, indexes);
      if (translate_)
        for (std::int32_t i = 0; i < runLength_; ++i) indexes[i] = indexMap_[indexes[i]];
      storeIndexes_(indexes, runLength_, destRow, destX0_);
      break;
    }
    case TRowPlan::kExpand:
      expand_(sourceRow, sourceX0_, columns, runLength_, palette_.data(), destRow, destX0_);
      break;
    case TRowPlan::kColours:
      fetchColours_(sourceRow, sourceX0_, columns, runLength_, palette_.data(), colourBuffer_.data());
      storeColours_(colourBuffer_.data(), runLength_, destRow, destX0_);
      break;
    case TRowPlan::kReduce:
      if (fuseReduce_) {  // 24/32 bits at equal size: straight from the row
        const int bytes = source_.BitsPerPixel / 8;
        std::uint8_t* out = dest_.BitsPerPixel == 8 ? destRow + destX0_ : indexBuffer_.data();
        reducer_->ReduceBgrRow(sourceRow + static_cast<std::ptrdiff_t>(sourceX0_) * bytes, bytes, runLength_, out);
        if (dest_.BitsPerPixel != 8) storeIndexes_(out, runLength_, destRow, destX0_);
        break;
      }
      fetchColours_(sourceRow, sourceX0_, columns, runLength_, palette_.data(), colourBuffer_.data());
      if (dest_.BitsPerPixel == 8) {
        reducer_->ReduceRow(colourBuffer_.data(), runLength_, destRow + destX0_);
      } else {
        reducer_->ReduceRow(colourBuffer_.data(), runLength_, indexBuffer_.data());
        storeIndexes_(indexBuffer_.data(), runLength_, destRow, destX0_);
      }
      break;
  }
}

void TBlitter::Run() {
  ChoosePlan();
  MapColumns();
  if (rasterOp_ == kRopSourceCopy)
    RunCopy();
  else
    RunRasterOp();
}

void TBlitter::RunCopy() {
  // When enlarging, consecutive rows often repeat a source row: whole-byte pixels are then
  // copied from the row just drawn.
  const bool canRepeat = dest_.BitsPerPixel >= 8;
  const std::ptrdiff_t destBytes = dest_.BitsPerPixel / 8;
  std::int64_t previousSource = -1;
  const std::uint8_t* previousDest = nullptr;
  for (std::int64_t y = rows_.first; y < rows_.last; ++y) {
    const std::int64_t sourceY = rows_.SourceOf(y);
    std::uint8_t* destRow = dest_.Row(static_cast<std::int32_t>(y));
    if (canRepeat && sourceY == previousSource) {
      std::memcpy(destRow + destX0_ * destBytes, previousDest + destX0_ * destBytes,
                  static_cast<std::size_t>(runLength_ * destBytes));
    } else {
      DrawRow(source_.Row(static_cast<std::int32_t>(sourceY)), destRow);
    }
    previousSource = sourceY;
    previousDest = destRow;
  }
  if (streaming_) blit_rows::FinishStreaming();
}

void TBlitter::RunRasterOp() {
  // The scratch row stands for the destination row: the row kernels write the converted
  // pixels at the same place, and the raster operation reads them from there.
  std::vector<std::uint8_t> scratch(static_cast<std::size_t>(PixelRowBytes(dest_.Width, dest_.BitsPerPixel, 1)));
  const bool readsSource = RasterOpReadsSource(rasterOp_);
  std::int64_t previousSource = -1;
  for (std::int64_t y = rows_.first; y < rows_.last; ++y) {
    const std::int64_t sourceY = rows_.SourceOf(y);
    if (readsSource && sourceY != previousSource)
      DrawRow(source_.Row(static_cast<std::int32_t>(sourceY)), scratch.data());
    previousSource = sourceY;
    ApplyRasterOp(rasterOp_, scratch.data(), dest_.Row(static_cast<std::int32_t>(y)), destX0_, runLength_,
                  dest_.BitsPerPixel);
  }
}

}  // namespace

void StretchBlit(const TPixelSurface& dest, const TRect& destRect, const TPixelSurface& source, const TRect& sourceRect,
                 const TRect& clip, TCopyMode copyMode, TColorReducer* reducer) {
  CheckPixelSurface(dest, kWho);
  CheckPixelSurface(source, kWho);
  const std::optional<std::uint8_t> rasterOp = SourceRasterOp(copyMode);
  if (!rasterOp) throw EInvalidGraphic("StretchBlit: Unsupported copy mode");
  const std::int64_t sourceWidth = std::int64_t{sourceRect.Right} - sourceRect.Left;
  const std::int64_t sourceHeight = std::int64_t{sourceRect.Bottom} - sourceRect.Top;
  if (sourceWidth < 0 || sourceHeight < 0) throw ERangeError("StretchBlit: Negative source size");
  if (sourceRect.Left < 0 || sourceRect.Top < 0 || sourceRect.Right > source.Width || sourceRect.Bottom > source.Height)
    throw ERangeError("StretchBlit: Source rectangle outside the source bitmap");
  const std::int64_t destWidth = std::int64_t{destRect.Right} - destRect.Left;
  const std::int64_t destHeight = std::int64_t{destRect.Bottom} - destRect.Top;
  if (sourceWidth == 0 || sourceHeight == 0 || destWidth == 0 || destHeight == 0) return;

  TAxis columns;
  TAxis rows;
  if (!SetUpAxis(columns, destRect.Left, destWidth, sourceRect.Left, sourceWidth, clip.Left, clip.Right, dest.Width) ||
      !SetUpAxis(rows, destRect.Top, destHeight, sourceRect.Top, sourceHeight, clip.Top, clip.Bottom, dest.Height))
    return;

  // Drawing a block onto itself reads from a copy, so no pixel is read after it was written.
  if (Overlap(BlockOf(dest), BlockOf(source))) {
    const TByteRange block = BlockOf(source);
    std::vector<std::uint8_t> copy(source.Bits, source.Bits + (block.last - block.first));
    TPixelSurface copied = source;
    copied.Bits = copy.data();
    TBlitter(dest, copied, columns, rows, *rasterOp, reducer).Run();
    return;
  }
  TBlitter(dest, source, columns, rows, *rasterOp, reducer).Run();
}
