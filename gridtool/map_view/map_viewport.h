#pragma once
// The geometry of the map view: how large the map is drawn (the zoom, in screen pixels per map
// pixel), where it lies in the window, which map pixel a window pixel shows, and which part of
// the map has to be drawn for a window.
//
// From 1 up the zoom is a whole number, so every map pixel is a square of zoom x zoom window
// pixels and the picture is the map itself, enlarged. Below 1 the map is drawn into a
// rectangle smaller than itself by the big bitmap's sampled drawing, whose window pixel k
// (counted from the rectangle's corner) shows map pixel k x map extent div rectangle extent;
// MapPointAt and the view bitmap plan use the same rule.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/graphics/graphics_types.h"

// The zoom steps of +, - and the wheel: 1/64 .. 2/3, 1, 2, 3, 4, 6, 8, 12, 16.
double NextZoomStep(double zoom);      // the first step above zoom (16 at most)
double PreviousZoomStep(double zoom);  // the last step below zoom (1/64 at least)
inline constexpr double kMaxZoom = 16;

// What the view draws for one frame. The map is drawn into a small 8-bit view bitmap, at 1
// bitmap pixel per map pixel from zoom 1 up (only the part of the map in the window), or
// sampled at 1 bitmap pixel per window pixel below (only the part of the map's rectangle in
// the window); the view bitmap is then drawn onto the window, enlarged by the zoom or 1:1.
struct TViewBitmapPlan {
  bool Empty = true;       // no part of the map lies in the window
  std::int32_t Width = 0;  // of the view bitmap
  std::int32_t Height = 0;
  bool Sampled = false;  // the map drawn smaller than itself (sampled drawing)
  TRect MapInBitmap;     // where the whole map is drawn, in view bitmap pixels
  TRect OnScreen;        // where the view bitmap is drawn, in window pixels (may reach beyond it)
  std::int32_t MapWidth = 0;
  std::int32_t MapHeight = 0;

  // The map column (row) that view bitmap column i (row r) shows.
  std::int64_t MapColumnOf(std::int64_t i) const { return (i - MapInBitmap.Left) * MapWidth / MapInBitmap.Width(); }
  std::int64_t MapRowOf(std::int64_t r) const { return (r - MapInBitmap.Top) * MapHeight / MapInBitmap.Height(); }
};

class TMapViewport {
 public:
  // A map of the given size (both > 0, or 0 for no map) is fitted to the window.
  void SetMapSize(std::int32_t width, std::int32_t height);
  // A fitted view is fitted again; otherwise the map keeps its place within the limits.
  void SetWindowSize(std::int32_t width, std::int32_t height);

  std::int32_t MapWidth() const { return mapWidth_; }
  std::int32_t MapHeight() const { return mapHeight_; }
  std::int32_t WindowWidth() const { return windowWidth_; }
  std::int32_t WindowHeight() const { return windowHeight_; }
  bool HasMap() const { return mapWidth_ > 0 && mapHeight_ > 0; }

  double Zoom() const { return zoom_; }
  // True from Fit until the next zoom or pan that moves the picture.
  bool Fitted() const { return fitted_; }
  // The largest zoom that shows the whole map: below 1 as it comes, from 1 up a whole
  // number (16 at most).
  double FitZoom() const;
  // The least zoom: the whole map, or 1 when the whole map is smaller than the window.
  double MinZoom() const;

  // The whole map, centred.
  void Fit();
  // Zooms to the given value (kept within MinZoom .. 16, a whole number from 1 up) so that
  // the map point under the window point `about` stays under it.
  void ZoomTo(double zoom, TPoint about);
  void ZoomIn(TPoint about) { ZoomTo(NextZoomStep(zoom_), about); }
  void ZoomOut(TPoint about) { ZoomTo(PreviousZoomStep(zoom_), about); }
  TPoint WindowCentre() const { return TPoint{windowWidth_ / 2, windowHeight_ / 2}; }
  // Moves the picture by dx, dy window pixels (positive: right, down), within the limits:
  // a map wider than the window always fills it across, a narrower one stays centred; the
  // same down.
  void PanBy(std::int32_t dx, std::int32_t dy);
  // The step of the arrow keys across (down): an eighth of the window, at least 1 pixel.
  std::int32_t PanStepX() const;
  std::int32_t PanStepY() const;

  // The whole map's rectangle in the window (it may reach far beyond the window).
  TRect MapRect() const;
  // The map pixel that a window pixel shows; none outside the map.
  std::optional<TPoint> MapPointAt(TPoint window) const;
  // What to draw for the window as it stands.
  TViewBitmapPlan Plan() const;

 private:
  std::int64_t DrawnWidth() const;  // the map's width in window pixels at the zoom
  std::int64_t DrawnHeight() const;
  void Clamp();

  std::int32_t mapWidth_ = 0;
  std::int32_t mapHeight_ = 0;
  std::int32_t windowWidth_ = 0;
  std::int32_t windowHeight_ = 0;
  double zoom_ = 1;        // below 1 any value; from 1 up whole numbers
  std::int64_t left_ = 0;  // the map's top-left corner in window pixels
  std::int64_t top_ = 0;
  bool fitted_ = true;
};

// The status texts of the view: "x 1234, y 567" (empty off the map) and "400%", "18%", "4.5%".
std::string MapPointText(const std::optional<TPoint>& point);
std::string ZoomText(double zoom);
