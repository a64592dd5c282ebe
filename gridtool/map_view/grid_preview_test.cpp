// The map view's picture against the maps that the grid job really writes.

#include "gridtool/map_view/grid_preview.h"

#include <gtest/gtest.h>

#include <sstream>

#include "gridtool/job/grid_run.h"
#include "gridtool/maps/sample_maps.h"
#include "gridtool/test_support/test_maps.h"
#include "gridtool/window_logic/offset_texts.h"
#include "platform/os/exceptions.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

constexpr TColor kBackground = 0x203040;

TColor ColourOf(const TRGBQuad& q) { return TColor{q.rgbRed} | TColor{q.rgbGreen} << 8 | TColor{q.rgbBlue} << 16; }

std::vector<TRGBQuad> SampleColourTable() {
  const std::vector<std::uint8_t> bytes = SamplePalette();
  std::vector<TRGBQuad> table(256);
  for (std::size_t i = 0; i < 256; ++i) table[i] = TRGBQuad{bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], 0};
  return table;
}

// An 8-bit map file with the given colour table, every index used.
void WriteMap(const std::string& path, std::int32_t width, std::int32_t height, const std::vector<TRGBQuad>& table) {
  TBigBitmap map;
  map.SetBitmaps(width, height, bbpf8bit);
  TLogPalette log;
  log.palPalEntry = PaletteEntriesOf(table);
  map.SetPalette(CreatePalette(log));
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = map.GetScanline(y);
    for (std::int32_t x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>(x * 7 + y * 13 + (x * y) % 5);
  }
  map.SaveToFile(path);
}

// The grid job as the batch run calls it, for one map and one offset.
struct TJobRunner {
  explicit TJobRunner(const std::string& folder) { request.MapFolder = folder; }
  // Runs the job and returns the first target's file name.
  std::string Run(TFacet facet, TMapScale scale, std::int32_t deltaY, std::int32_t deltaX) {
    request.DeltaY = deltaY;
    request.DeltaX = deltaX;
    TGridRun(request, events).MakeGriddedMap(facet, scale);
    return GetTrgMapFileNames(request.MapFolder, facet, events.TargetMapType(), scale).First;
  }
  TGridRequest request;
  TPresetGridRunEvents events;
};

// Draws the preview for a viewport into a surface of the viewport's window size.
std::unique_ptr<TWindowSurface> Render(TGridPreview& preview, const TMapViewport& viewport) {
  auto surface = std::make_unique<TWindowSurface>(viewport.WindowWidth(), viewport.WindowHeight());
  preview.Draw(*surface, viewport.Plan(), kBackground);
  return surface;
}

// Every window pixel shows the written map's colour of the map pixel under it, found with
// the plainest rule of the zoom: (x - left) div zoom from 1 up, (x - left) x W div drawn
// width below (the sampled drawing's rule); the background elsewhere. `expected` gives the
// colour of a map pixel. Returns a description of the first few differences.
template <typename Expected>
std::string Differences(const TWindowSurface& surface, const TMapViewport& viewport, Expected&& expected) {
  const TRect map = viewport.MapRect();
  const double zoom = viewport.Zoom();
  std::ostringstream out;
  int count = 0;
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      const bool inside = x >= map.Left && x < map.Right && y >= map.Top && y < map.Bottom;
      TColor want = kBackground;
      if (inside) {
        const std::int64_t dx = x - map.Left, dy = y - map.Top;
        const std::int64_t mx =
            zoom >= 1 ? dx / static_cast<std::int64_t>(zoom) : dx * viewport.MapWidth() / map.Width();
        const std::int64_t my =
            zoom >= 1 ? dy / static_cast<std::int64_t>(zoom) : dy * viewport.MapHeight() / map.Height();
        want = expected(static_cast<std::int32_t>(mx), static_cast<std::int32_t>(my));
      }
      const TColor got = surface.Pixel(x, y);
      if (got != want && ++count <= 5)
        out << " window (" << x << ", " << y << "): " << std::hex << got << " instead of " << want << std::dec << ";";
    }
  }
  if (count > 0) out << " " << count << " pixels differ";
  return out.str();
}

// The colours of a written map file, looked up by map pixel.
class TWrittenMap {
 public:
  explicit TWrittenMap(const std::string& path) { map_.LoadFromFile(path); }
  TColor operator()(std::int32_t x, std::int32_t y) {
    const TBitmap& band = *map_.Bands().front();
    const std::uint8_t index = map_.GetScanline(y)[x];
    return index < band.ColorCount() ? ColourOf(band.ColorTable()[index]) : 0;
  }
  TBigBitmap& Map() { return map_; }

 private:
  TBigBitmap map_;
};

TMapViewport Viewport(std::int32_t mapWidth, std::int32_t mapHeight, std::int32_t windowWidth,
                      std::int32_t windowHeight) {
  TMapViewport viewport;
  viewport.SetWindowSize(windowWidth, windowHeight);
  viewport.SetMapSize(mapWidth, mapHeight);
  return viewport;
}

// Runs the real job on a small map of this colour table at each scale and the given offsets,
// and compares the view at 1, 2, 3 and 4 with each written map.
void ExpectViewMatchesTheJob(const std::vector<TRGBQuad>& table,
                             const std::vector<std::pair<std::int32_t, std::int32_t>>& offsets) {
  const std::int32_t width = 53, height = 37;
  TempFolder folder;
  TJobRunner job(folder.Path());
  for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
    const std::string base = GetBaseMapFileName(folder.Path(), fcMalas, mtNormal, scale);
    WriteMap(base, width, height, table);
    TGridPreview preview;
    preview.Load(base);
    // Whole map at 1 and 3, and a part of it at 2 and 4, not aligned to map pixels.
    std::vector<TMapViewport> views = {Viewport(width, height, width + 6, height + 5),
                                       Viewport(width, height, 3 * width + 5, 3 * height + 2),
                                       Viewport(width, height, 41, 30), Viewport(width, height, 50, 31)};
    views[2].ZoomTo(2, views[2].WindowCentre());
    views[2].PanBy(-9, 5);
    views[3].ZoomTo(4, TPoint{7, 3});
    views[3].PanBy(-31, -13);
    ASSERT_EQ(views[0].Zoom(), 1);
    ASSERT_EQ(views[1].Zoom(), 3);

    for (const auto& [deltaY, deltaX] : offsets) {
      TWrittenMap written(job.Run(fcMalas, scale, deltaY, deltaX));
      preview.SetLines(TGridLines::For(scale, deltaY, deltaX));
      for (const TMapViewport& viewport : views) {
        ASSERT_EQ(Differences(*Render(preview, viewport), viewport, written), "")
            << "scale " << int(scale) << ", offset " << deltaY << ", " << deltaX << ", zoom " << viewport.Zoom();
      }
    }
  }
}

}  // namespace

// The sample maps' colour table, with repeated colours, at every offset the dialog allows.
TEST(GridPreview, MatchesTheJobAtEveryOffsetScaleAndZoomFromOneUp) {
  std::vector<std::pair<std::int32_t, std::int32_t>> offsets;
  for (std::int32_t deltaY = MinDelta; deltaY <= MaxDelta; ++deltaY)
    for (std::int32_t deltaX = MinDelta; deltaX <= MaxDelta; ++deltaX) offsets.emplace_back(deltaY, deltaX);
  ExpectViewMatchesTheJob(SampleColourTable(), offsets);
}

// A short colour table whose map uses indexes beyond it: black in the job's copy.
TEST(GridPreview, MatchesTheJobWithIndexesBeyondAShortColourTable) {
  std::vector<TRGBQuad> table = SampleColourTable();
  table.resize(200);
  ExpectViewMatchesTheJob(table, {{0, 0}, {-3, 4}, {3, -1}});
}

TEST(GridPreview, FullScaleSampleMapCropsMatchTheJob) {
  TempFolder folder;
  const std::string base = GetBaseMapFileName(folder.Path(), fcFeluccaTrammel, mtNormal, msFull);
  WriteSampleMap(base, 7168, 4096, mtNormal, 1);
  TJobRunner job(folder.Path());
  TWrittenMap written(job.Run(fcFeluccaTrammel, msFull, 3, -2));
  TGridPreview preview;
  preview.Load(base);
  preview.SetLines(TGridLines::For(msFull, 3, -2));

  // Across the 8-bit bands' boundary at row 1170 (and the 24-bit copy's at 1170 = 3 x 390).
  TMapViewport one = Viewport(7168, 4096, 640, 400);
  one.ZoomTo(1, one.WindowCentre());
  one.PanBy(-one.MapRect().Left - 3001, -one.MapRect().Top - 1000);
  ASSERT_LE(one.MapRect().Top, -1000);
  EXPECT_EQ(Differences(*Render(preview, one), one, written), "");

  // A window larger than one band of the view bitmap (4101 x 2101 bytes): two bands.
  TMapViewport large = Viewport(7168, 4096, 4100, 2100);
  large.ZoomTo(1, large.WindowCentre());
  large.PanBy(-517, 0);
  ASSERT_GT(std::int64_t{large.Plan().Width} * large.Plan().Height, std::int64_t{8} << 20);
  EXPECT_EQ(Differences(*Render(preview, large), large, written), "");

  // Near the bottom right corner at 4, with the last band.
  TMapViewport four = Viewport(7168, 4096, 330, 210);
  four.ZoomTo(4, four.WindowCentre());
  four.PanBy(-1000000, -1000000);
  EXPECT_EQ(four.MapRect().Right, 330);
  EXPECT_EQ(Differences(*Render(preview, four), four, written), "");
}

// Below 1:1 each window pixel is the sample that the big bitmap's sampled drawing takes, with
// the grid decided for that sample: over several strip tiles and both bands of the map.
TEST(GridPreview, SampledPictureShowsTheSampledPixelsWithTheirGrid) {
  TempFolder folder;
  const std::string path = folder.File("MAP.BMP");
  const std::vector<TRGBQuad> table = SampleColourTable();
  const std::int32_t width = 2500, height = 3600;
  WriteMap(path, width, height, table);
  TGridPreview preview;
  preview.Load(path);
  ASSERT_EQ(preview.Map()->Bands().size(), 2u);
  const TGridLines lines = TGridLines::For(msHalf, -1, 4);
  preview.SetLines(lines);
  const auto expected = [&](std::int32_t x, std::int32_t y) {
    const std::uint8_t index = static_cast<std::uint8_t>(x * 7 + y * 13 + (x * y) % 5);
    return ColourOf(WrittenColour(table, preview.Tables(), index, lines.IsGridPixel(x, y)));
  };
  // Fitted, and over several strip tiles, and into a view bitmap of two bands.
  for (const double zoom : {0.0, 1.0 / 3, 2.0 / 3, -1.0}) {
    TMapViewport viewport = zoom < 0 ? Viewport(width, height, 4000, 3500) : Viewport(width, height, 1100, 700);
    if (zoom > 0) {
      viewport.ZoomTo(zoom, TPoint{100, 100});
      viewport.PanBy(-123, -457);
    }
    ASSERT_LT(viewport.Zoom(), 1);
    if (zoom < 0) {
      ASSERT_GT(std::int64_t{viewport.Plan().Width} * viewport.Plan().Height, std::int64_t{8} << 20);
    }
    EXPECT_EQ(Differences(*Render(preview, viewport), viewport, expected), "") << "zoom " << viewport.Zoom();
  }
}

TEST(GridPreview, MapInTheIllegalLayoutIsShownRepairedAndLeftUntouched) {
  TempFolder folder;
  const std::string path = folder.File("MAP2097782-4.BMP");
  const Bytes bytes = MakeMapFile(13, 6, RowStyle::Unpadded);
  WriteBytes(path, bytes);
  TGridPreview preview;
  preview.Load(path);
  ASSERT_EQ(preview.MapWidth(), 13);
  // Stored row s holds (x * 7 + s * 13) & 0xFF; stored rows run bottom-up.
  for (std::int32_t y = 0; y < 6; ++y)
    for (std::int32_t x = 0; x < 13; ++x)
      ASSERT_EQ(preview.Map()->GetScanline(y)[x], static_cast<std::uint8_t>(x * 7 + (5 - y) * 13)) << x << ", " << y;
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP2097782-4.BMP"});
}

TEST(GridPreview, RefusedMapKeepsTheMapShownBefore) {
  TempFolder folder;
  const std::string good = folder.File("GOOD.BMP"), colour = folder.File("COLOUR.BMP");
  WriteMap(good, 9, 5, SampleColourTable());
  TBigBitmap picture;
  picture.SetBitmaps(8, 4, bbpf24bit);
  picture.SaveToFile(colour);
  TGridPreview preview;
  preview.Load(good);
  try {
    preview.Load(colour);
    FAIL() << "a 24-bit picture was taken as a map";
  } catch (const Exception& error) {
    EXPECT_NE(std::string(error.what()).find(colour), std::string::npos) << error.what();
  }
  EXPECT_THROW(preview.Load(folder.File("MISSING.BMP")), Exception);
  EXPECT_EQ(preview.MapWidth(), 9);
  EXPECT_EQ(ReadBytes(colour).size(), 54u + 8 * 3 * 4);  // read, never repaired
}
