#pragma once
// TGridPreview: a base map with the grid as the grid job would write it, drawn into a window
// surface for the map view, without the job's 24-bit copy.
//
// It holds the 8-bit map once (a TBigBitmap, as loaded), the two index tables of
// grid_colours.h and a small 8-bit view bitmap of at most the window's size. A frame is three
// steps, each through the big bitmap library's drawing where it draws:
//  1. the map is drawn into the view bitmap: from zoom 1 up the part in the window at 1:1
//     (stretch mode, a copy of indexes), below 1 with the sampled drawing;
//  2. every view bitmap pixel goes through the plain or the grid table, by whether the map
//     pixel it shows (the sampled one below zoom 1) lies on the grid;
//  3. the view bitmap is drawn onto the window surface, enlarged by the zoom or 1:1.
// The view bitmap's colour table is the map's, with black up to 256 entries, so the tables'
// answers show the colours of the written map exactly.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bigbitmap/big_bitmap.h"
#include "gridtool/job/grid_job.h"
#include "gridtool/map_view/grid_colours.h"
#include "gridtool/map_view/map_viewport.h"
#include "platform/graphics/window_surface.h"

class TGridPreview {
 public:
  TGridPreview();
  ~TGridPreview();
  TGridPreview(const TGridPreview&) = delete;
  TGridPreview& operator=(const TGridPreview&) = delete;

  // Reads a base map as the grid job does, writing nothing: a file in the illegal row layout
  // is read as its repair would write it. A map that is not 8 bits per pixel is refused. On failure the map shown
  // before stays.
  void Load(const std::string& path);
  // No map any more.
  void Clear();

  bool HasMap() const { return map_ != nullptr; }
  std::int32_t MapWidth() const { return map_ ? map_->GetWidth() : 0; }
  std::int32_t MapHeight() const { return map_ ? map_->GetHeight() : 0; }
  TBigBitmap* Map() { return map_.get(); }
  const TBigBitmap* Map() const { return map_.get(); }
  const TGridIndexTables& Tables() const { return tables_; }
  // The colour table of the written map (the map's own).
  const std::vector<TRGBQuad>& ColourTable() const { return colourTable_; }

  const TGridLines& Lines() const { return lines_; }
  void SetLines(const TGridLines& lines) { lines_ = lines; }

  // Draws the frame that the plan describes; the rest of the surface takes `background`.
  void Draw(TWindowSurface& surface, const TViewBitmapPlan& plan, TColor background);

 private:
  void SizeViewBitmap(std::int32_t width, std::int32_t height);
  void ApplyTables(const TViewBitmapPlan& plan);

  std::unique_ptr<TBigBitmap> map_;
  std::vector<TRGBQuad> colourTable_;
  TGridIndexTables tables_;
  // Plain then grid table, side by side: entry (on grid) x 256 + index.
  std::array<std::uint8_t, 512> bothTables_{};
  TGridLines lines_;
  TBigBitmap view_;  // 8-bit, the map's colour table with black up to 256 entries
  std::vector<std::uint8_t> columnOnGrid_;
};
