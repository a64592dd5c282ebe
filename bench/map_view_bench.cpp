// Timing and memory of tolvane's map view on a full-scale sample map (7168 x 4096), through
// the view's own logic (TMapView), as the window drives it:
// - opening the map in the view (load, index tables, the first picture) against loading the
//   map alone with TBigBitmap::LoadFromFile (target: about the same);
// - redrawing a 1280 x 800 view fitted to the window and at 4 window pixels per map pixel,
//   each redraw the whole picture through the big bitmap's drawing onto the window surface
//   (target: under 8 ms each, judged on the best, as every benchmark here is; the median and
//   the worst are shown beside it);
// - the memory that the open view holds besides the 8-bit map and the window surface, and the
//   most it holds while redrawing (target: at most 10 MB), counted at operator new.
// Usage: map_view_bench [redraws]   (default 60 redraws per zoom)

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/best_seconds.h"
#include "gridtool/map_view.h"
#include "gridtool/sample_maps.h"
#include "platform/test_support/temp_folder.h"

// --- every allocation counted: bytes live now and the most live since the last reset

namespace {
std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const std::int64_t now = liveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
  std::int64_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void Release(void* p) {
  if (p == nullptr) return;
  liveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

constexpr std::int32_t kMapWidth = 7168;
constexpr std::int32_t kMapHeight = 4096;
constexpr std::int32_t kWindowWidth = 1280;
constexpr std::int32_t kWindowHeight = 800;
constexpr double kTargetMs = 8;
constexpr double kTargetExtraMiB = 10;

class TNoWindow : public TMapViewWindow {
 public:
  void ShowMapList(const std::vector<std::string>&, int) override {}
  void ShowPointText(const std::string&) override {}
  void ShowZoomText(const std::string&) override {}
  void ShowOffsetText(const std::string&) override {}
  void Invalidate() override {}
};

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct TTimes {
  double best;
  double median;
  double worst;
};

TTimes Summary(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return TTimes{times.front(), times[times.size() / 2], times.back()};
}

const char* Verdict(bool met) { return met ? "target met" : "TARGET MISSED"; }

double MiB(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

std::int64_t BandBytes(const TBigBitmap& map) {
  std::int64_t bytes = 0;
  for (const auto& band : map.Bands()) bytes += band->ImageSize();
  return bytes;
}

// Redraws `count` times, each after `change` (which must make the picture out of date).
TTimes Redraws(TMapView& view, int count, const std::function<void(int)>& change) {
  std::vector<double> times;
  const std::int64_t before = view.Redraws();
  for (int i = 0; i < count; ++i) {
    change(i);
    times.push_back(Milliseconds([&] { view.Surface(); }));
  }
  // A change that moved nothing would time a picture taken as it stood.
  if (view.Redraws() - before != count) {
    std::fprintf(stderr, "only %lld of %d redraws drew anew\n", static_cast<long long>(view.Redraws() - before), count);
    std::exit(1);
  }
  return Summary(times);
}

}  // namespace

int main(int argc, char** argv) {
  const int redraws = argc > 1 ? std::max(3, std::atoi(argv[1])) : 60;
  // Freed memory stays with the process for the next allocation, whichever ran before: on a
  // busy machine the first touch of fresh pages costs more than the load itself and would
  // favour whichever of loading and opening came second.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  testing_support::TempFolder folder;
  const std::string path = GetBaseMapFileName(folder.Path(), fcFeluccaTrammel, mtNormal, msFull);
  WriteSampleMap(path, kMapWidth, kMapHeight, mtNormal, 1);
  const std::vector<TMapChoice> maps = {TMapChoice{fcFeluccaTrammel, msFull, path, "full"}};
  std::printf("full-scale sample map %d x %d, view %d x %d\n", kMapWidth, kMapHeight, kWindowWidth, kWindowHeight);

  // Taken in turns, each first every other time, best of each: neither a busy moment of the
  // machine nor the memory the other has just given back favours either. Opening is the map
  // read into the view (layout check, load, index tables) and then its first picture.
  TNoWindow window;
  double load = 1e30, read = 1e30, picture = 1e30;
  const auto loadAlone = [&] {
    load = std::min(load, BestSeconds(1, [] {}, [&] {
      TBigBitmap map;
      map.LoadFromFile(path);
    }));
  };
  const auto openInView = [&] {
    TMapView view(window);
    view.Resize(kWindowWidth, kWindowHeight);
    read = std::min(read, BestSeconds(1, [] {}, [&] { view.SetMaps(maps, 0); }));
    picture = std::min(picture, BestSeconds(1, [] {}, [&] { view.Surface(); }));
  };
  for (int i = 0; i < 10; ++i) {
    if (i % 2 == 0) {
      loadAlone();
      openInView();
    } else {
      openInView();
      loadAlone();
    }
  }
  const double open = read + picture;
  std::printf("loading the map alone (LoadFromFile)          %7.1f ms\n", load * 1e3);
  std::printf("opening it in the view                        %7.1f ms = reading %.1f + first picture %.1f  %.2f x loading  %s (about 1)\n",
              open * 1e3, read * 1e3, picture * 1e3, open / load, Verdict(open < load * 1.25));

  const std::int64_t before = liveBytes;
  TMapView view(window);
  view.Resize(kWindowWidth, kWindowHeight);
  view.SetMaps(maps, 0);
  view.Surface();
  const std::int64_t mapBytes = BandBytes(*view.Preview().Map());
  const std::int64_t surfaceBytes = view.Surface().Bitmap().ImageSize();
  const std::int64_t held = liveBytes - before;

  // Fitted: each redraw moves the grid a dot, as the offset dialog's buttons do.
  peakBytes = liveBytes.load();
  const TTimes fit = Redraws(view, redraws, [&](int i) { view.SetOffset(i % 8 - 3, (i / 8) % 8 - 3); });
  std::printf("redraw fitted (zoom %s)                        best %5.2f  median %5.2f  worst %5.2f ms  %s (under %.0f)\n",
              ZoomText(view.Viewport().Zoom()).c_str(), fit.best, fit.median, fit.worst, Verdict(fit.best < kTargetMs),
              kTargetMs);
  // At 4: each redraw pans the view by an arrow key's step, to and fro across the map.
  view.KeyPressed(TMapViewKey::OneToOne);
  while (view.Viewport().Zoom() < 4) view.KeyPressed(TMapViewKey::ZoomIn);
  const TTimes four = Redraws(view, redraws, [&](int i) {
    view.KeyPressed((i / 20) % 2 == 0 ? TMapViewKey::Right : TMapViewKey::Left);
    view.KeyPressed(i % 2 == 0 ? TMapViewKey::Down : TMapViewKey::Up);
  });
  std::printf("redraw at %s, panned                          best %5.2f  median %5.2f  worst %5.2f ms  %s (under %.0f)\n",
              ZoomText(view.Viewport().Zoom()).c_str(), four.best, four.median, four.worst,
              Verdict(four.best < kTargetMs), kTargetMs);
  const std::int64_t peak = peakBytes - before;

  std::printf("memory of the open view: %.1f MiB = the 8-bit map %.1f + the window surface %.1f + %.2f MiB  %s (at most %.0f)\n",
              MiB(held), MiB(mapBytes), MiB(surfaceBytes), MiB(held - mapBytes - surfaceBytes),
              Verdict(MiB(held - mapBytes - surfaceBytes) <= kTargetExtraMiB), kTargetExtraMiB);
  std::printf("most held while redrawing:  %.1f MiB = the map and the surface + %.2f MiB  %s (at most %.0f)\n", MiB(peak),
              MiB(peak - mapBytes - surfaceBytes), Verdict(MiB(peak - mapBytes - surfaceBytes) <= kTargetExtraMiB),
              kTargetExtraMiB);
  return 0;
}
