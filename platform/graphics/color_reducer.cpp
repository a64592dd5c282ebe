#include "platform/graphics/color_reducer.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/os/exceptions.h"

void TColorReducer::FreeMemo::operator()(std::uint16_t* memo) const { std::free(memo); }

TColorReducer::TColorReducer() = default;

TColorReducer::TColorReducer(std::span<const TRGBQuad> table) { UseTable(table); }

TColorReducer::~TColorReducer() = default;

void TColorReducer::UseTable(std::span<const TRGBQuad> table) {
  const int count = static_cast<int>(std::min<std::size_t>(table.size(), 256));
  bool same = count == count_;
  for (int i = 0; same && i < count; ++i)
    same = table[i].rgbRed == red_[i] && table[i].rgbGreen == green_[i] && table[i].rgbBlue == blue_[i];
  if (same) return;
  memo_.reset();
  count_ = count;
  for (int i = 0; i < count; ++i) {
    red_[i] = table[i].rgbRed;
    green_[i] = table[i].rgbGreen;
    blue_[i] = table[i].rgbBlue;
  }
}

std::uint8_t TColorReducer::SearchTable(std::uint32_t colour) const {
  const int red = static_cast<int>((colour >> 16) & 0xFF);
  const int green = static_cast<int>((colour >> 8) & 0xFF);
  const int blue = static_cast<int>(colour & 0xFF);
  int best = 0;
  int bestDistance = 3 * 255 * 255 + 1;
  for (int i = 0; i < count_; ++i) {
    const int dr = red - red_[i];
    const int dg = green - green_[i];
    const int db = blue - blue_[i];
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {  // strict: the lowest index wins a tie
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::uint16_t* TColorReducer::Memo() {
  if (!memo_) {
    auto* memo = static_cast<std::uint16_t*>(std::calloc(kColourCount, sizeof(std::uint16_t)));
    if (memo == nullptr) throw EOutOfMemory(kOutOfMemory);
    memo_.reset(memo);
  }
  return memo_.get();
}

std::uint8_t TColorReducer::Learn(std::uint32_t colour) {
  const std::uint8_t index = SearchTable(colour);
  memo_[colour] = static_cast<std::uint16_t>(index + 1);
  ++fullSearches_;
  return index;
}

std::uint8_t TColorReducer::NearestIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::uint32_t colour = (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
  std::uint16_t* const memo = Memo();
  const std::uint16_t known = memo[colour];
  return known != 0 ? static_cast<std::uint8_t>(known - 1) : Learn(colour);
}

std::uint8_t TColorReducer::SearchIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
  return SearchTable((std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue);
}

void TColorReducer::ReduceRow(const std::uint32_t* colours, std::int32_t count, std::uint8_t* indexes) {
  if (count <= 0) return;
  std::uint16_t* const memo = Memo();
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint32_t colour = colours[i] & 0xFFFFFFu;
    const std::uint16_t known = memo[colour];
    indexes[i] = known != 0 ? static_cast<std::uint8_t>(known - 1) : Learn(colour);
  }
  reducedPixels_ += static_cast<std::uint64_t>(count);
}

template <int Bytes>
void TColorReducer::ReduceBgr(const std::uint8_t* pixels, std::int32_t count, std::uint8_t* indexes) {
  std::uint16_t* const memo = Memo();
  const auto reduce = [&](std::uint32_t colour) {
    const std::uint16_t known = memo[colour];
    return known != 0 ? static_cast<std::uint8_t>(known - 1) : Learn(colour);
  };
  std::int32_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // One 4-byte load per pixel; a 3-byte pixel's load takes in the next pixel's first
    // byte, so the last pixel is read byte by byte to stay inside the row.
    const std::int32_t whole = Bytes == 4 ? count : count - 1;
    for (; i < whole; ++i) {
      std::uint32_t colour;
      std::memcpy(&colour, pixels + static_cast<std::ptrdiff_t>(i) * Bytes, 4);
      indexes[i] = reduce(colour & 0xFFFFFFu);
    }
  }
  for (; i < count; ++i) {
    const std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(i) * Bytes;
    indexes[i] = reduce(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16));
  }
}

void TColorReducer::ReduceBgrRow(const std::uint8_t* pixels, int bytesPerPixel, std::int32_t count,
                                 std::uint8_t* indexes) {
  if (count <= 0) return;
  if (bytesPerPixel == 4)
    ReduceBgr<4>(pixels, count, indexes);
  else
    ReduceBgr<3>(pixels, count, indexes);
  reducedPixels_ += static_cast<std::uint64_t>(count);
}
