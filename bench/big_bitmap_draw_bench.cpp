// Timing program for TBigBitmap drawing on a full-scale sample map (7168 x 4096, 256 colours,
// the demo's terrain), all in one run:
// - the 8-bit map drawn onto a 24-bit big bitmap of the same size, and the 24-bit copy with a
//   grid lightened into it drawn back (the colour reduction), through TBigBitmapCanvas::Draw,
//   each against one memcpy of the 24-bit image's bytes done 10 times (target: under it);
// - the share of reduced pixels that the reduction's memo serves without a table search;
// - the map drawn in sampled mode into a 1024 x 585 window surface, against the full-size
//   stretch draw above (target: under 1/50 of it), and in stretch mode for comparison;
// - what memory alone costs the sampled draw (reading the cache lines its samples fall in,
//   filling the window), and the map drawn full-size onto a window surface, for comparison.
// Usage: big_bitmap_draw_bench [repetitions]   (best of `repetitions` runs; default 3)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/best_seconds.h"
#include "bigbitmap/big_bitmap.h"
#include "gridtool/job/grid_job.h"
#include "gridtool/maps/sample_maps.h"
#include "platform/graphics/shared_color_reducer.h"
#include "platform/graphics/window_surface.h"
#include "platform/test_support/temp_folder.h"

namespace {

constexpr std::int32_t kWidth = 7168;
constexpr std::int32_t kHeight = 4096;

// The full-scale grid of the grid job: every 8th row wholly, every 8th column elsewhere.
void LightenGrid(TBigBitmap& picture) {
  for (std::int32_t y = 0; y < picture.GetHeight(); ++y) {
    std::uint8_t* row = picture.GetScanline(y);
    if (y % 8 == 0) {
      for (std::int32_t i = 0; i < 3 * picture.GetWidth(); ++i) row[i] = BlendByte(row[i]);
    } else {
      for (std::int32_t x = 0; x < picture.GetWidth(); x += 8)
        for (int c = 0; c < 3; ++c) row[3 * x + c] = BlendByte(row[3 * x + c]);
    }
  }
}

const char* Verdict(bool met) { return met ? "target met" : "TARGET MISSED"; }

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  testing_support::TempFolder folder;
  const std::string path = folder.File("MAP29361206-1.BMP");
  WriteSampleMap(path, kWidth, kHeight, mtNormal, 1);
  TBigBitmap map;
  map.LoadFromFile(path);
  TBigBitmap colour;
  colour.SetPixelFormat(bbpf24bit);
  colour.SetWidth(kWidth);
  colour.SetHeight(kHeight);
  std::printf("sample map %d x %d: %zu 8-bit bands, %zu 24-bit bands; best of %d runs\n", kWidth, kHeight,
              map.Bands().size(), colour.Bands().size(), repetitions);

  const std::size_t pictureBytes = static_cast<std::size_t>(colour.RowBytes()) * kHeight;
  std::vector<std::uint8_t> from(pictureBytes, 7), to(pictureBytes, 1);
  const double memcpy10 = BestSeconds(
      repetitions, [] {},
      [&] {
        for (int i = 0; i < 10; ++i) {
          std::memcpy(to.data(), from.data(), pictureBytes);
          from[static_cast<std::size_t>(i)] ^= to[pictureBytes - 1 - static_cast<std::size_t>(i)];
        }
      });
  std::printf("memcpy of the 24-bit image's %zu bytes x 10   %8.1f ms\n", pictureBytes, memcpy10 * 1e3);

  const double expand = BestSeconds(
      repetitions, [] {}, [&] { colour.Canvas().Draw(0, 0, map); });
  std::printf("8-bit map drawn onto the 24-bit bitmap        %8.1f ms  %5.2f x one memcpy  %s\n", expand * 1e3,
              expand / (memcpy10 / 10), Verdict(expand < memcpy10));

  LightenGrid(colour);
  TColorReducer& reducer = SharedColorReducer();
  std::uint64_t pixels = 0, searches = 0;
  const double reduce = BestSeconds(
      repetitions,
      [&] {
        reducer.UseTable({});  // forget what earlier runs learnt
        reducer.ResetCounters();
      },
      [&] {
        map.Canvas().Draw(0, 0, colour);
        pixels = reducer.ReducedPixels();
        searches = reducer.FullSearches();
      });
  std::printf("24-bit copy drawn back (reduction, new memo)  %8.1f ms  %5.2f x one memcpy  %s\n", reduce * 1e3,
              reduce / (memcpy10 / 10), Verdict(reduce < memcpy10));
  std::printf("reduction memo: %llu pixels, %llu distinct colours searched, %.4f%% of pixels served by the memo\n",
              static_cast<unsigned long long>(pixels), static_cast<unsigned long long>(searches),
              pixels == 0 ? 0.0 : 100.0 * (1.0 - static_cast<double>(searches) / static_cast<double>(pixels)));

  TWindowSurface window(1024, 585);
  map.SetDrawMode(bbdmSampled);
  const double sampled = BestSeconds(
      repetitions * 5, [] {}, [&] { window.Canvas().StretchDraw(Rect(0, 0, 1024, 585), map); });
  std::printf("map drawn sampled into a 1024 x 585 window     %8.2f ms  %.4f of the full-size draw  %s (under 0.02)\n",
              sampled * 1e3, sampled / expand, Verdict(sampled < expand / 50));
  // What memory alone costs the sampled draw, whatever the code: one read from each cache
  // line that its samples fall in, and filling the window's bytes.
  volatile std::uint8_t sink = 0;
  const double readLines = BestSeconds(
      repetitions * 5, [] {},
      [&] {
        std::uint8_t sum = 0;
        const auto sampledRow = [&](std::int32_t k) {
          return map.GetScanline(static_cast<std::int32_t>(std::int64_t{std::min(k, 584)} * kHeight / 585));
        };
        for (std::int32_t k = 0; k < 585; ++k) {
          const std::uint8_t* row = sampledRow(k);
          const std::uint8_t* next = sampledRow(k + 1);  // asked for ahead, as the draw does
          for (std::int32_t x = 0; x < kWidth; x += 64) {
            __builtin_prefetch(next + x);
            sum = static_cast<std::uint8_t>(sum + row[x]);
          }
        }
        sink = sum;
      });
  TBitmap& surface = window.Bitmap();
  const double fillWindow = BestSeconds(
      repetitions * 5, [] {},
      [&] { std::memset(surface.Bits(), static_cast<int>(sink), static_cast<std::size_t>(surface.ImageSize())); });
  std::printf(
      "memory alone: the sampled rows' cache lines read %.2f ms + the window filled %.2f ms = %.4f of the full-size "
      "draw\n",
      readLines * 1e3, fillWindow * 1e3, (readLines + fillWindow) / expand);
  map.SetDrawMode(bbdmStretch);
  const double stretched = BestSeconds(
      repetitions, [] {}, [&] { window.Canvas().StretchDraw(Rect(0, 0, 1024, 585), map); });
  std::printf("the same in stretch mode, for comparison       %8.2f ms  %.4f of the full-size draw\n", stretched * 1e3,
              stretched / expand);

  // For comparison: the map drawn full-size onto a window surface of its own size (written
  // past the caches, as every window-sized 32-bit destination is).
  double fullWindow = 0;
  {
    TWindowSurface big(kWidth, kHeight);
    fullWindow = BestSeconds(
        repetitions, [] {}, [&] { big.Canvas().Draw(0, 0, map); });
  }
  std::printf("the map drawn full-size onto a window surface  %8.1f ms\n", fullWindow * 1e3);
  return 0;
}
