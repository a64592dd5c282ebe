// Timing program for the blit on a full-size map (7168 x 4096, 256 colours):
// - 8-bit map drawn onto a 24-bit picture of the same size, and the 24-bit picture with a
//   grid lightened into it drawn back (the colour reduction), each against one memcpy of
//   the 24-bit picture's bytes done 10 times, all in the same run;
// - the share of pixels that the reduction's memo serves without a full table search;
// - the memo of TColorReducer against a small direct-mapped cache, on the same rows;
// - a whole-map draw shrunk onto a 1024 x 585 window surface, for scale;
// - the 8 -> 24 bit draw with another raster operation (SRCINVERT) than SRCCOPY.
// Usage: blit_bench [repetitions]   (best of `repetitions` runs is shown; default 3)

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/best_seconds.h"
#include "platform/graphics/blit.h"
#include "platform/graphics/blit_rows.h"
#include "platform/graphics/color_reducer.h"
#include "platform/graphics/pixel_surface.h"

namespace {

constexpr int kWidth = 7168;
constexpr int kHeight = 4096;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
  std::uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// Integer value noise: random heights on a grid of `cell` pixels, bilinearly blended.
int ValueNoise(int x, int y, int cell, std::uint32_t salt) {
  const int gx = x / cell, gy = y / cell;
  const int fx = x % cell, fy = y % cell;
  const auto at = [&](int i, int j) {
    return static_cast<int>(Hash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), salt) & 0xFF);
  };
  const int top = at(gx, gy) * (cell - fx) + at(gx + 1, gy) * fx;
  const int bottom = at(gx, gy + 1) * (cell - fx) + at(gx + 1, gy + 1) * fx;
  return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

// A terrain-like palette: ramps of water, sand, grass, forest, rock and snow, with 24
// entries that repeat earlier ones (map palettes hold duplicates).
std::vector<TRGBQuad> TerrainPalette() {
  struct Stop {
    int index;
    std::uint8_t r, g, b;
  };
  const Stop stops[] = {{0, 8, 24, 80},    {40, 30, 80, 160},  {60, 200, 190, 140},  {80, 60, 140, 50},
                        {140, 20, 80, 30}, {190, 110, 90, 70}, {230, 160, 150, 140}, {255, 250, 250, 250}};
  std::vector<TRGBQuad> table(256);
  for (std::size_t s = 0; s + 1 < std::size(stops); ++s)
    for (int i = stops[s].index; i <= stops[s + 1].index; ++i) {
      const int span = stops[s + 1].index - stops[s].index;
      const int t = i - stops[s].index;
      const auto mix = [&](int a, int b) { return static_cast<std::uint8_t>(a + (b - a) * t / span); };
      table[static_cast<std::size_t>(i)] = TRGBQuad{mix(stops[s].b, stops[s + 1].b), mix(stops[s].g, stops[s + 1].g),
                                                    mix(stops[s].r, stops[s + 1].r), 0};
    }
  for (int i = 0; i < 24; ++i) table[static_cast<std::size_t>(232 + i)] = table[static_cast<std::size_t>(70 + 5 * i)];
  return table;
}

// Height from three octaves of noise plus fine texture, as a palette index (0..231).
void MakeMap(std::vector<std::uint8_t>& bits, std::ptrdiff_t stride) {
  for (int y = 0; y < kHeight; ++y) {
    std::uint8_t* row = bits.data() + (kHeight - 1 - y) * stride;  // bottom-up
    for (int x = 0; x < kWidth; ++x) {
      int h = (ValueNoise(x, y, 512, 1) * 5 + ValueNoise(x, y, 64, 2) * 2 + ValueNoise(x, y, 8, 3)) / 8;
      h += static_cast<int>(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 4) % 7) - 3;
      int index = std::clamp((h - 40) * 232 / 170, 0, 231);
      // Now and then a pixel of a duplicated entry, as maps use both twins.
      if (index >= 70 && index < 190 && (index - 70) % 5 == 0 && (Hash(x, y, 5) & 1)) index = 232 + (index - 70) / 5;
      row[x] = static_cast<std::uint8_t>(index);
    }
  }
}

std::uint8_t BlendByte(std::uint8_t v) { return static_cast<std::uint8_t>((v * 6u + 255u * 4u) / 10u); }

// The grid of the full-scale grid job: every 8th row wholly, every 8th column elsewhere.
void LightenGrid(const TPixelSurface& picture) {
  for (int y = 0; y < picture.Height; ++y) {
    std::uint8_t* row = picture.Row(y);
    if (y % 8 == 0) {
      for (int i = 0; i < picture.Width * 3; ++i) row[i] = BlendByte(row[i]);
    } else {
      for (int x = 0; x < picture.Width; x += 8)
        for (int c = 0; c < 3; ++c) row[3 * x + c] = BlendByte(row[3 * x + c]);
    }
  }
}

// Draws source onto dest as a banded bitmap does: every source band onto every destination
// band, each destination band addressed in image coordinates and clipped to itself.
void DrawBanded(const TPixelSurface& dest, int destBandRows, const TPixelSurface& source, int sourceBandRows,
                TColorReducer* reducer) {
  const auto band = [](const TPixelSurface& whole, int top, int rows) {
    TPixelSurface b = whole;  // bottom-up: band rows top..top+rows-1 start further up the block
    b.Height = rows;
    b.Bits = whole.Row(top + rows - 1);
    return b;
  };
  for (int sTop = 0; sTop < source.Height; sTop += sourceBandRows) {
    const TPixelSurface s = band(source, sTop, std::min(sourceBandRows, source.Height - sTop));
    for (int dTop = 0; dTop < dest.Height; dTop += destBandRows) {
      const TPixelSurface d = band(dest, dTop, std::min(destBandRows, dest.Height - dTop));
      StretchBlit(d, TRect{0, sTop - dTop, s.Width, sTop - dTop + s.Height}, s, SurfaceBounds(s), SurfaceBounds(d),
                  cmSrcCopy, reducer);
    }
  }
}

// The alternative memo: a direct-mapped cache of 2^16 slots keyed by the colour, each slot
// colour << 8 | index. Every slot starts as black's true answer, so no slot is ever invalid.
class TDirectMappedReducer {
 public:
  explicit TDirectMappedReducer(const std::vector<TRGBQuad>& table) : table_(table) {
    slots_.fill(std::uint32_t{Search(0)});
  }
  void ReduceRow(const std::uint32_t* colours, int count, std::uint8_t* out) {
    for (int i = 0; i < count; ++i) {
      const std::uint32_t c = colours[i] & 0xFFFFFF;
      std::uint32_t& slot = slots_[(c * 0x9E3779B1u) >> 16];
      if ((slot >> 8) != c) {
        slot = c << 8 | Search(c);
        ++searches_;
      }
      out[i] = static_cast<std::uint8_t>(slot);
    }
  }
  std::uint64_t searches_ = 0;

 private:
  std::uint8_t Search(std::uint32_t c) const {
    int best = 0, bestDistance = 1 << 30;
    for (std::size_t i = 0; i < table_.size(); ++i) {
      const int dr = static_cast<int>(c >> 16) - table_[i].rgbRed;
      const int dg = static_cast<int>(c >> 8 & 0xFF) - table_[i].rgbGreen;
      const int db = static_cast<int>(c & 0xFF) - table_[i].rgbBlue;
      const int d = dr * dr + dg * dg + db * db;
      if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
    }
    return static_cast<std::uint8_t>(best);
  }
  std::vector<TRGBQuad> table_;
  std::array<std::uint32_t, 1 << 16> slots_{};
};

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::vector<TRGBQuad> palette = TerrainPalette();

  std::vector<std::uint8_t> mapBits(static_cast<std::size_t>(kWidth) * kHeight);
  const TPixelSurface map = MakePixelSurface(mapBits.data(), kWidth, kHeight, 8, true, palette.data(), 256);
  MakeMap(mapBits, map.Stride);
  const std::vector<std::uint8_t> original = mapBits;

  const std::size_t pictureBytes = static_cast<std::size_t>(kWidth) * 3 * kHeight;
  std::vector<std::uint8_t> pictureBits(pictureBytes);
  const TPixelSurface picture = MakePixelSurface(pictureBits.data(), kWidth, kHeight, 24);
  std::vector<std::uint8_t> copyTarget(pictureBytes, 1);

  std::printf("map %d x %d, 24-bit picture %zu bytes, best of %d runs\n", kWidth, kHeight, pictureBytes, repetitions);

  const double memcpy10 = BestSeconds(
      repetitions, [] {},
      [&] {
        for (int i = 0; i < 10; ++i) {
          std::memcpy(copyTarget.data(), pictureBits.data(), pictureBytes);
          pictureBits[static_cast<std::size_t>(i)] ^= copyTarget[pictureBytes - 1 - static_cast<std::size_t>(i)];
        }
      });
  std::printf("memcpy of the 24-bit bytes x 10        %8.1f ms  (target for each draw below)\n", memcpy10 * 1e3);

  const auto report = [&](const char* what, double seconds) {
    std::printf("%-38s %8.1f ms  %5.2f x memcpy, %s\n", what, seconds * 1e3, seconds / (memcpy10 / 10),
                seconds < memcpy10 ? "under the target" : "OVER THE TARGET");
  };

  // 8 -> 24 bits.
  const double expandWhole = BestSeconds(
      repetitions, [] {},
      [&] {
        StretchBlit(picture, SurfaceBounds(picture), map, SurfaceBounds(map), SurfaceBounds(picture), cmSrcCopy);
      });
  report("draw 8 -> 24 bits, whole", expandWhole);
  const double expandBanded = BestSeconds(
      repetitions, [] {}, [&] { DrawBanded(picture, 390, map, 1170, nullptr); });
  report("draw 8 -> 24 bits, 1170-row onto 390-row bands", expandBanded);

  LightenGrid(picture);

  // 24 -> 8 bits, a fresh reducer each run (its first pass searches every distinct colour).
  TColorReducer reducer;
  std::uint64_t searches = 0, pixels = 0;
  const double reduceWhole = BestSeconds(
      repetitions, [&] { reducer.UseTable({}); },
      [&] {
        reducer.UseTable(palette);
        reducer.ResetCounters();
        StretchBlit(map, SurfaceBounds(map), picture, SurfaceBounds(picture), SurfaceBounds(map), cmSrcCopy, &reducer);
        searches = reducer.FullSearches();
        pixels = reducer.ReducedPixels();
      });
  report("reduce 24 -> 8 bits, whole, fresh memo", reduceWhole);
  const double reduceBanded = BestSeconds(
      repetitions, [&] { reducer.UseTable({}); },
      [&] {
        reducer.UseTable(palette);
        DrawBanded(map, 1170, picture, 390, &reducer);
      });
  report("reduce 24 -> 8 bits, banded, one memo", reduceBanded);
  std::printf("reduction memo: %llu pixels, %llu full searches, %.5f%% served without a search\n",
              static_cast<unsigned long long>(pixels), static_cast<unsigned long long>(searches),
              100.0 * (1.0 - static_cast<double>(searches) / static_cast<double>(pixels)));

  // The round trip keeps every pixel off the grid at its own colour.
  std::uint64_t wrong = 0;
  for (int y = 1; y < kHeight; ++y)
    for (int x = 1; x < kWidth; ++x) {
      if (y % 8 == 0 || x % 8 == 0) continue;
      const std::size_t at = static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x);
      const TRGBQuad& a = palette[mapBits[at]];
      const TRGBQuad& b = palette[original[at]];
      wrong += a.rgbRed != b.rgbRed || a.rgbGreen != b.rgbGreen || a.rgbBlue != b.rgbBlue;
    }
  std::printf("off-grid pixels whose colour changed in the round trip: %llu\n", static_cast<unsigned long long>(wrong));

  // The memo against a direct-mapped cache, on the same rows (fetch + reduce only).
  std::vector<std::uint32_t> colours(kWidth);
  std::vector<std::uint8_t> indexes(kWidth);
  const auto fetch = blit_rows::ColourFetcher(24, false);
  const double memoRows = BestSeconds(
      repetitions, [&] { reducer.UseTable({}); },
      [&] {
        reducer.UseTable(palette);
        for (int y = 0; y < kHeight; ++y) {
          fetch(picture.Row(y), 0, nullptr, kWidth, nullptr, colours.data());
          reducer.ReduceRow(colours.data(), kWidth, indexes.data());
        }
      });
  std::uint64_t directSearches = 0;
  const double directRows = BestSeconds(
      repetitions, [] {},
      [&] {
        TDirectMappedReducer direct(palette);
        for (int y = 0; y < kHeight; ++y) {
          fetch(picture.Row(y), 0, nullptr, kWidth, nullptr, colours.data());
          direct.ReduceRow(colours.data(), kWidth, indexes.data());
        }
        directSearches = direct.searches_;
      });
  std::printf("rows reduced with the 2^24 memo          %8.1f ms\n", memoRows * 1e3);
  std::printf("rows reduced with a 2^16 direct-mapped   %8.1f ms  (%llu full searches)\n", directRows * 1e3,
              static_cast<unsigned long long>(directSearches));

  // For scale: the whole map shrunk onto a window surface in one blit.
  std::vector<std::uint8_t> windowBits(1024 * 4 * 585);
  const TPixelSurface window = MakePixelSurface(windowBits.data(), 1024, 585, 32, false);
  const double shrink = BestSeconds(
      repetitions, [] {},
      [&] { StretchBlit(window, SurfaceBounds(window), map, SurfaceBounds(map), SurfaceBounds(window), cmSrcCopy); });
  std::printf("map shrunk onto a 1024 x 585 32-bit surface %5.2f ms (%.4f of the 8 -> 24 draw)\n", shrink * 1e3,
              shrink / expandWhole);
  // What the sampled drawing hands over: an 8-bit strip drawn at equal size onto the window.
  const double strip = BestSeconds(
      repetitions, [] {},
      [&] {
        StretchBlit(window, SurfaceBounds(window), map, TRect{0, 0, 1024, 585}, SurfaceBounds(window), cmSrcCopy);
      });
  std::printf("1024 x 585 of the map at equal size onto that surface %5.2f ms (%.4f of the 8 -> 24 draw)\n",
              strip * 1e3, strip / expandWhole);

  // Another raster operation than SRCCOPY: each row converted into a scratch row, then combined.
  const double invert = BestSeconds(
      repetitions, [] {},
      [&] {
        StretchBlit(picture, SurfaceBounds(picture), map, SurfaceBounds(map), SurfaceBounds(picture), cmSrcInvert);
      });
  std::printf("draw 8 -> 24 bits, whole, SRCINVERT     %8.1f ms  %5.2f x the SRCCOPY draw\n", invert * 1e3,
              invert / expandWhole);
  return 0;
}
