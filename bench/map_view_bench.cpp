// Timing and memory of tolvane's map view on a full-scale sample map (7168 x 4096), through
// the view's own logic (TMapView), as the window drives it, on tolvane's own allocator (the
// pooled manager, linked in as tolvane links it):
// - opening the map in the view: reading it (layout check, load, index tables), with the parts
//   of what it takes beyond loading the map alone with TBigBitmap::LoadFromFile, then its first
//   picture (target: about loading plus one redraw, at most 1.25 times that, in the median of
//   20 rounds);
// - redrawing a 1280 x 800 view fitted to the window and at 4 window pixels per map pixel,
//   each redraw the whole picture through the big bitmap's drawing onto the window surface
//   (target: under 8 ms each, judged on the best, as every benchmark here is; the median and
//   the worst are shown beside it);
// - the memory that the open view holds besides the 8-bit map and the window surface, and the
//   most it holds while redrawing (target: at most 10 MB): the process's resident memory, the
//   pages the view has touched. The address space that the allocator hands out besides them
//   (the large-page placement of the bands and the surface) is shown, not counted.
// Usage: map_view_bench [redraws]   (default 60 redraws per zoom)

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "gridtool/map_view/grid_colours.h"
#include "gridtool/map_view/map_view.h"
#include "gridtool/maps/map_layout.h"
#include "gridtool/maps/sample_maps.h"
#include "platform/test_support/temp_folder.h"

namespace {

constexpr std::int32_t kMapWidth = 7168;
constexpr std::int32_t kMapHeight = 4096;
constexpr std::int32_t kWindowWidth = 1280;
constexpr std::int32_t kWindowHeight = 800;
constexpr double kTargetMs = 8;
constexpr double kTargetExtraMiB = 10;
constexpr int kOpeningRounds = 20;

// --- the process's memory as the system counts it (Linux: /proc/self/status)

// A field of /proc/self/status in bytes ("VmRSS": resident now, "VmHWM": the most resident
// since the last ResetResidentPeak, "VmSize": address space); -1 where it cannot be read.
// Read without allocating, so that reading changes nothing it reads.
std::int64_t StatusBytes(const char* field) {
  char text[8192];
  const int file = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (file < 0) return -1;
  const ssize_t count = ::read(file, text, sizeof text - 1);
  ::close(file);
  if (count <= 0) return -1;
  text[count] = '\0';
  const std::size_t length = std::strlen(field);
  for (const char* line = text; line != nullptr && *line != '\0';) {
    if (std::strncmp(line, field, length) == 0 && line[length] == ':')
      return std::strtoll(line + length + 1, nullptr, 10) * 1024;  // "VmRSS:    1234 kB"
    line = std::strchr(line, '\n');
    if (line != nullptr) ++line;
  }
  return -1;
}

// Starts VmHWM afresh from what is resident now.
bool ResetResidentPeak() {
  const int file = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
  if (file < 0) return false;
  const bool done = ::write(file, "5", 1) == 1;
  ::close(file);
  return done;
}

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
  testing_support::TempFolder folder;
  const std::string path = GetBaseMapFileName(folder.Path(), fcFeluccaTrammel, mtNormal, msFull);
  WriteSampleMap(path, kMapWidth, kMapHeight, mtNormal, 1);
  const std::vector<TMapChoice> maps = {TMapChoice{fcFeluccaTrammel, msFull, path, "full"}};
  std::printf("full-scale sample map %d x %d, view %d x %d\n", kMapWidth, kMapHeight, kWindowWidth, kWindowHeight);

  // Taken in turns, each first every other time. As in tolvane, every band comes fresh from the
  // system and goes back to it, so neither loading nor opening finds pages that the other has
  // touched. Opening is the map read into the view (layout check, load, index tables) and then
  // its first picture; a redraw of the same view after it (the grid moved a dot) is its
  // yardstick. Opening is a comparison of two timings, and on a shared machine the bests of
  // the two fall at different moments: each round compares its own neighbours instead, and the
  // median of the rounds decides.
  TNoWindow window;
  struct TRound {
    double load, read, picture, redraw, check, tables;
  };
  std::vector<TRound> rounds(kOpeningRounds);
  const auto loadAlone = [&](TRound& round) {
    round.load = Milliseconds([&] {
      TBigBitmap map;
      map.LoadFromFile(path);
    });
  };
  const auto openInView = [&](TRound& round) {
    TMapView view(window);
    view.Resize(kWindowWidth, kWindowHeight);
    round.read = Milliseconds([&] { view.SetMaps(maps, 0); });
    round.picture = Milliseconds([&] { view.Surface(); });
    view.SetOffset(1, 0);
    round.redraw = Milliseconds([&] { view.Surface(); });
    // The two steps of reading that a plain load does not take.
    round.check = Milliseconds([&] { (void)IsIllegalFormat(path); });
    round.tables = Milliseconds([&] { (void)MakeGridIndexTables(view.Preview().ColourTable()); });
  };
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    if (i % 2 == 0) {
      loadAlone(rounds[i]);
      openInView(rounds[i]);
    } else {
      openInView(rounds[i]);
      loadAlone(rounds[i]);
    }
  }
  const auto median = [&](const std::function<double(const TRound&)>& figure) {
    std::vector<double> values;
    for (const TRound& round : rounds) values.push_back(figure(round));
    return Summary(values).median;
  };
  // Opening is judged against what it cannot do without: loading the map, and drawing it once.
  const double beyond = median([](const TRound& r) { return r.read - r.load; });
  const double check = median([](const TRound& r) { return r.check; });
  const double tables = median([](const TRound& r) { return r.tables; });
  const double ratio = median([](const TRound& r) { return (r.read + r.picture) / (r.load + r.redraw); });
  std::printf("medians of %d rounds, each opening against the loading and redraw of its own round:\n", kOpeningRounds);
  std::printf("loading the map alone (LoadFromFile)          %7.1f ms\n",
              median([](const TRound& r) { return r.load; }));
  std::printf(
      "reading it into the view                      %7.1f ms = loading %+.2f (layout check %.2f, index tables %.2f, "
      "the rest %+.2f)\n",
      median([](const TRound& r) { return r.read; }), beyond, check, tables, beyond - check - tables);
  std::printf("its first picture                             %7.1f ms, a redraw after it %.1f ms\n",
              median([](const TRound& r) { return r.picture; }), median([](const TRound& r) { return r.redraw; }));
  std::printf(
      "opening it in the view                        %7.1f ms = reading + first picture  %.2f x (loading + a redraw)  "
      "%s (about 1)\n",
      median([](const TRound& r) { return r.read + r.picture; }), ratio, Verdict(ratio < 1.25));

  // The memory: what is resident more than before the view opened, after its first picture, and
  // at most while it redraws.
  const std::int64_t before = StatusBytes("VmRSS");
  const std::int64_t addressBefore = StatusBytes("VmSize");
  TMapView view(window);
  view.Resize(kWindowWidth, kWindowHeight);
  view.SetMaps(maps, 0);
  view.Surface();
  const std::int64_t mapBytes = BandBytes(*view.Preview().Map());
  const std::int64_t surfaceBytes = view.Surface().Bitmap().ImageSize();
  const std::int64_t held = StatusBytes("VmRSS") - before;
  const std::int64_t address = StatusBytes("VmSize") - addressBefore;
  const bool peakReset = ResetResidentPeak();

  // Fitted: each redraw moves the grid a dot, as the offset dialog's buttons do.
  const TTimes fit = Redraws(view, redraws, [&](int i) { view.SetOffset(i % 8 - 3, (i / 8) % 8 - 3); });
  std::printf(
      "redraw fitted (zoom %s)                        best %5.2f  median %5.2f  worst %5.2f ms  %s (under %.0f)\n",
      ZoomText(view.Viewport().Zoom()).c_str(), fit.best, fit.median, fit.worst, Verdict(fit.best < kTargetMs),
      kTargetMs);
  // At 4: each redraw pans the view by an arrow key's step, to and fro across the map.
  view.KeyPressed(TMapViewKey::OneToOne);
  while (view.Viewport().Zoom() < 4) view.KeyPressed(TMapViewKey::ZoomIn);
  const TTimes four = Redraws(view, redraws, [&](int i) {
    view.KeyPressed((i / 20) % 2 == 0 ? TMapViewKey::Right : TMapViewKey::Left);
    view.KeyPressed(i % 2 == 0 ? TMapViewKey::Down : TMapViewKey::Up);
  });
  std::printf(
      "redraw at %s, panned                          best %5.2f  median %5.2f  worst %5.2f ms  %s (under %.0f)\n",
      ZoomText(view.Viewport().Zoom()).c_str(), four.best, four.median, four.worst, Verdict(four.best < kTargetMs),
      kTargetMs);
  const std::int64_t peak = StatusBytes("VmHWM") - before;

  if (before < 0 || addressBefore < 0) {
    std::printf("memory: /proc/self/status cannot be read here\n");
    return 0;
  }
  const double extra = MiB(held - mapBytes - surfaceBytes);
  std::printf(
      "memory of the open view: %.1f MiB = the 8-bit map %.1f + the window surface %.1f + %.2f MiB  %s (at most "
      "%.0f)\n",
      MiB(held), MiB(mapBytes), MiB(surfaceBytes), extra, Verdict(extra <= kTargetExtraMiB), kTargetExtraMiB);
  std::printf(
      "  address space it takes: %.1f MiB, %.2f MiB of it never touched (no memory: the spare room of large-page "
      "placement)\n",
      MiB(address), MiB(address - held));
  if (peakReset) {
    const double peakExtra = MiB(peak - mapBytes - surfaceBytes);
    std::printf("most held while redrawing:  %.1f MiB = the map and the surface + %.2f MiB  %s (at most %.0f)\n",
                MiB(peak), peakExtra, Verdict(peakExtra <= kTargetExtraMiB), kTargetExtraMiB);
  } else {
    std::printf("most held while redrawing: not measured (/proc/self/clear_refs cannot be written here)\n");
  }
  return 0;
}
