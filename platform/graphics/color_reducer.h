#pragma once
// TColorReducer: turns colours into indexes of one colour table, the nearest entry for each.
//
// Nearest means the least squared distance in red, green and blue; among equally near
// entries the lowest index wins, so a colour that equals an entry always gets an entry of
// exactly that colour (the first one when the table holds it twice).
//
// A whole map holds a few hundred distinct colours among tens of millions of pixels, so
// every answer is remembered: each distinct colour is searched once per table, and every
// later pixel of that colour is one table load. Keep one reducer alive across all the
// blits into bitmaps of one colour table (all bands of a big bitmap) to share what it
// learnt.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/graphics/graphics_types.h"

class TColorReducer {
 public:
  TColorReducer();
  explicit TColorReducer(std::span<const TRGBQuad> table);
  ~TColorReducer();
  TColorReducer(const TColorReducer&) = delete;
  TColorReducer& operator=(const TColorReducer&) = delete;

  // Reduces to `table` (entries beyond 256 ignored) from now on. What was learnt is kept
  // when the table holds the same colours as before, and forgotten otherwise.
  void UseTable(std::span<const TRGBQuad> table);
  int TableCount() const { return count_; }

  // Index of the nearest entry; 0 when the table is empty.
  std::uint8_t NearestIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  // The same answer, searched afresh and not remembered: for a few colours, where the memo
  // would cost more than it saves.
  std::uint8_t SearchIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;

  // indexes[i] = nearest entry of colours[i], each colour packed as 0x00RRGGBB (blue in the
  // low byte, as a B, G, R, x pixel reads on a little-endian machine; bits 24..31 ignored).
  void ReduceRow(const std::uint32_t* colours, std::int32_t count, std::uint8_t* indexes);

  // The same for `count` pixels stored as B, G, R (bytesPerPixel 3) or B, G, R, x (4), one
  // after the other: the equal-size reduction of a 24- or 32-bit row in a single pass.
  void ReduceBgrRow(const std::uint8_t* pixels, int bytesPerPixel, std::int32_t count, std::uint8_t* indexes);

  // Pixels reduced by ReduceRow and ReduceBgrRow and colours that needed a full search of the table, since
  // the reducer was made or the counters reset (diagnostics for the benchmarks).
  std::uint64_t ReducedPixels() const { return reducedPixels_; }
  std::uint64_t FullSearches() const { return fullSearches_; }
  void ResetCounters() { reducedPixels_ = fullSearches_ = 0; }

 private:
  static constexpr std::uint32_t kColourCount = 1u << 24;

  std::uint8_t SearchTable(std::uint32_t colour) const;
  std::uint8_t Learn(std::uint32_t colour);  // search, remember, count
  std::uint16_t* Memo();                     // memo_, allocated on first use
  template <int Bytes>
  void ReduceBgr(const std::uint8_t* pixels, std::int32_t count, std::uint8_t* indexes);

  struct FreeMemo {
    void operator()(std::uint16_t* memo) const;
  };

  // The table as reduced to: entries [0, count_) of red_/green_/blue_ are its colours;
  // the rest are unused.
  std::array<std::uint8_t, 256> red_{};
  std::array<std::uint8_t, 256> green_{};
  std::array<std::uint8_t, 256> blue_{};
  int count_ = 0;

  // memo_[colour & 0xFFFFFF]: 0 = not searched yet, else 1 + the nearest index for that
  // colour in the current table. Either null (nothing learnt) or 2^24 entries, allocated
  // zero-filled by the C heap so that only the pages of colours met are ever touched.
  // Emptied (freed) whenever the table's colours change.
  std::unique_ptr<std::uint16_t[], FreeMemo> memo_;

  std::uint64_t reducedPixels_ = 0;
  std::uint64_t fullSearches_ = 0;
};
