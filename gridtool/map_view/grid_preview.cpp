#include "gridtool/map_view/grid_preview.h"

#include <algorithm>

#include "gridtool/maps/map_layout.h"
#include "platform/os/exceptions.h"
#include "platform/streams/memory_stream.h"

namespace {

std::unique_ptr<TBigBitmap> LoadBaseMap(const std::string& path) {
  auto map = std::make_unique<TBigBitmap>();
  if (IsIllegalFormat(path)) {
    TMemoryStream repaired;
    BuildRepairedImage(path, repaired);
    map->LoadFromStream(repaired);
  } else {
    map->LoadFromFile(path);
  }
  if (map->GetEmpty() || map->GetPixelFormat() != bbpf8bit)
    throw EInvalidGraphic("TGridPreview.Load: \"" + path + "\" is not an 8-bit map");
  return map;
}

std::vector<TRGBQuad> ColourTableOf(const TBigBitmap& map) {
  const TBitmap& band = *map.Bands().front();
  return std::vector<TRGBQuad>(band.ColorTable(), band.ColorTable() + band.ColorCount());
}

TPalette PaletteOf(const std::vector<TRGBQuad>& table) {
  TLogPalette log;
  log.palPalEntry = PaletteEntriesOf(table);
  return CreatePalette(log);
}

}  // namespace

TGridPreview::TGridPreview() = default;
TGridPreview::~TGridPreview() = default;

void TGridPreview::Load(const std::string& path) {
  std::unique_ptr<TBigBitmap> map = LoadBaseMap(path);
  std::vector<TRGBQuad> table = ColourTableOf(*map);
  const TGridIndexTables tables = MakeGridIndexTables(table);
  // Everything that can fail is done: take the new map.
  map_ = std::move(map);
  colourTable_ = std::move(table);
  tables_ = tables;
  std::copy(tables_.Plain.begin(), tables_.Plain.end(), bothTables_.begin());
  std::copy(tables_.Grid.begin(), tables_.Grid.end(), bothTables_.begin() + 256);
  view_.SetBitmaps(0, 0, bbpf8bit);
}

void TGridPreview::Clear() {
  map_.reset();
  colourTable_.clear();
  view_.SetBitmaps(0, 0, bbpf8bit);
}

void TGridPreview::SizeViewBitmap(std::int32_t width, std::int32_t height) {
  if (view_.GetWidth() == width && view_.GetHeight() == height) return;
  view_.SetBitmaps(width, height, bbpf8bit);
  view_.SetPalette(PaletteOf(FullColourTable(colourTable_)));
  view_.SetDrawMode(bbdmStretch);
}

void TGridPreview::ApplyTables(const TViewBitmapPlan& plan) {
  columnOnGrid_.resize(static_cast<std::size_t>(plan.Width));
  for (std::int32_t i = 0; i < plan.Width; ++i)
    columnOnGrid_[static_cast<std::size_t>(i)] = lines_.IsGridColumn(plan.MapColumnOf(i)) ? 1 : 0;
  const std::uint8_t* onGrid = columnOnGrid_.data();
  const std::uint8_t* both = bothTables_.data();
  const std::uint8_t* grid = tables_.Grid.data();
  for (std::int32_t r = 0; r < plan.Height; ++r) {
    std::uint8_t* row = view_.GetScanline(r);
    if (lines_.IsGridRow(plan.MapRowOf(r))) {
      for (std::int32_t i = 0; i < plan.Width; ++i) row[i] = grid[row[i]];
    } else {
      for (std::int32_t i = 0; i < plan.Width; ++i) row[i] = both[(onGrid[i] << 8) | row[i]];
    }
  }
}

void TGridPreview::Draw(TWindowSurface& surface, const TViewBitmapPlan& plan, TColor background) {
  TCanvas& canvas = surface.Canvas();
  canvas.Brush().Color = background;
  canvas.Brush().Style = TBrushStyle::bsSolid;
  const TRect window = Rect(0, 0, surface.Width(), surface.Height());
  if (!map_ || plan.Empty) {
    canvas.FillRect(window);
    return;
  }
  SizeViewBitmap(plan.Width, plan.Height);
  map_->SetDrawMode(plan.Sampled ? bbdmSampled : bbdmStretch);
  view_.Canvas().StretchDraw(plan.MapInBitmap, *map_);
  ApplyTables(plan);

  // The window outside the picture: above, below, left and right of it.
  const TRect& picture = plan.OnScreen;
  canvas.FillRect(Rect(0, 0, window.Right, picture.Top));
  canvas.FillRect(Rect(0, picture.Bottom, window.Right, window.Bottom));
  canvas.FillRect(Rect(0, picture.Top, picture.Left, picture.Bottom));
  canvas.FillRect(Rect(picture.Right, picture.Top, window.Right, picture.Bottom));
  canvas.StretchDraw(picture, view_);
}
