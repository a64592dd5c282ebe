#include "gridtool/map_view/map_viewport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::array<double, 20> kZoomSteps = {1.0 / 64, 1.0 / 48, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8,
                                               1.0 / 6,  1.0 / 4,  1.0 / 3,  1.0 / 2,  2.0 / 3,  1,        2,
                                               3,        4,        6,        8,        12,       16};
// Zooms computed from window sizes come close to a step without meeting it exactly.
constexpr double kSameZoom = 1e-9;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The map's origin on one axis: centred when the map is no larger than the window, else
// kept so that the map fills the window.
std::int64_t ClampOrigin(std::int64_t origin, std::int64_t drawn, std::int64_t window) {
  if (drawn <= window) return (window - drawn) / 2;
  return std::clamp(origin, window - drawn, std::int64_t{0});
}

std::int64_t DrawnExtent(std::int32_t mapExtent, double zoom) {
  if (zoom >= 1) return mapExtent * static_cast<std::int64_t>(zoom);
  return std::clamp<std::int64_t>(std::llround(mapExtent * zoom), 1, mapExtent);
}

}  // namespace

double NextZoomStep(double zoom) {
  for (const double step : kZoomSteps)
    if (step > zoom * (1 + kSameZoom)) return step;
  return kZoomSteps.back();
}

double PreviousZoomStep(double zoom) {
  for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step)
    if (*step < zoom * (1 - kSameZoom)) return *step;
  return kZoomSteps.front();
}

void TMapViewport::SetMapSize(std::int32_t width, std::int32_t height) {
  mapWidth_ = std::max(width, 0);
  mapHeight_ = std::max(height, 0);
  Fit();
}

void TMapViewport::SetWindowSize(std::int32_t width, std::int32_t height) {
  windowWidth_ = std::max(width, 0);
  windowHeight_ = std::max(height, 0);
  if (fitted_ || zoom_ < MinZoom() * (1 - kSameZoom))
    Fit();
  else
    Clamp();
}

double TMapViewport::FitZoom() const {
  if (!HasMap() || windowWidth_ <= 0 || windowHeight_ <= 0) return 1;
  const double fit =
      std::min(static_cast<double>(windowWidth_) / mapWidth_, static_cast<double>(windowHeight_) / mapHeight_);
  return fit >= 1 ? std::min(std::floor(fit), kMaxZoom) : fit;
}

double TMapViewport::MinZoom() const { return std::min(FitZoom(), 1.0); }

void TMapViewport::Fit() {
  zoom_ = FitZoom();
  fitted_ = true;
  Clamp();
}

void TMapViewport::ZoomTo(double zoom, TPoint about) {
  if (!HasMap()) return;
  zoom = std::clamp(zoom, MinZoom(), kMaxZoom);
  if (zoom >= 1) zoom = std::floor(zoom);
  if (std::abs(zoom - zoom_) <= zoom * kSameZoom) return;
  // The map point under `about`, in map pixels with their fractions.
  const double mapX = static_cast<double>(about.X - left_) * mapWidth_ / static_cast<double>(DrawnWidth());
  const double mapY = static_cast<double>(about.Y - top_) * mapHeight_ / static_cast<double>(DrawnHeight());
  zoom_ = zoom;
  fitted_ = std::abs(zoom - FitZoom()) <= zoom * kSameZoom;
  left_ = about.X - std::llround(mapX * static_cast<double>(DrawnWidth()) / mapWidth_);
  top_ = about.Y - std::llround(mapY * static_cast<double>(DrawnHeight()) / mapHeight_);
  Clamp();
}

void TMapViewport::PanBy(std::int32_t dx, std::int32_t dy) {
  const std::int64_t left = left_, top = top_;
  left_ += dx;
  top_ += dy;
  Clamp();
  if (left_ != left || top_ != top) fitted_ = false;
}

std::int32_t TMapViewport::PanStepX() const { return std::max(windowWidth_ / 8, 1); }
std::int32_t TMapViewport::PanStepY() const { return std::max(windowHeight_ / 8, 1); }

std::int64_t TMapViewport::DrawnWidth() const { return DrawnExtent(mapWidth_, zoom_); }
std::int64_t TMapViewport::DrawnHeight() const { return DrawnExtent(mapHeight_, zoom_); }

void TMapViewport::Clamp() {
  if (!HasMap()) return;
  left_ = ClampOrigin(left_, DrawnWidth(), windowWidth_);
  top_ = ClampOrigin(top_, DrawnHeight(), windowHeight_);
}

TRect TMapViewport::MapRect() const {
  if (!HasMap()) return TRect{};
  return Rect(static_cast<std::int32_t>(left_), static_cast<std::int32_t>(top_),
              static_cast<std::int32_t>(left_ + DrawnWidth()), static_cast<std::int32_t>(top_ + DrawnHeight()));
}

std::optional<TPoint> TMapViewport::MapPointAt(TPoint window) const {
  if (!HasMap()) return std::nullopt;
  const std::int64_t dx = window.X - left_, dy = window.Y - top_;
  const std::int64_t width = DrawnWidth(), height = DrawnHeight();
  if (dx < 0 || dy < 0 || dx >= width || dy >= height) return std::nullopt;
  return TPoint{static_cast<std::int32_t>(dx * mapWidth_ / width), static_cast<std::int32_t>(dy * mapHeight_ / height)};
}

TViewBitmapPlan TMapViewport::Plan() const {
  TViewBitmapPlan plan;
  if (!HasMap() || windowWidth_ <= 0 || windowHeight_ <= 0) return plan;
  const std::int64_t width = DrawnWidth(), height = DrawnHeight();
  const std::int64_t visibleLeft = std::max<std::int64_t>(left_, 0), visibleTop = std::max<std::int64_t>(top_, 0);
  const std::int64_t visibleRight = std::min<std::int64_t>(left_ + width, windowWidth_);
  const std::int64_t visibleBottom = std::min<std::int64_t>(top_ + height, windowHeight_);
  if (visibleLeft >= visibleRight || visibleTop >= visibleBottom) return plan;

  plan.Empty = false;
  plan.MapWidth = mapWidth_;
  plan.MapHeight = mapHeight_;
  const auto i32 = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
  if (zoom_ >= 1) {
    // The map pixels that the window touches (and a few beside), one bitmap pixel each.
    const std::int64_t zoom = static_cast<std::int64_t>(zoom_);
    const std::int64_t columns = std::min<std::int64_t>(mapWidth_, (windowWidth_ + zoom - 1) / zoom + 1);
    const std::int64_t rows = std::min<std::int64_t>(mapHeight_, (windowHeight_ + zoom - 1) / zoom + 1);
    const std::int64_t x0 = std::clamp<std::int64_t>(FloorDiv(-left_, zoom), 0, mapWidth_ - columns);
    const std::int64_t y0 = std::clamp<std::int64_t>(FloorDiv(-top_, zoom), 0, mapHeight_ - rows);
    plan.Width = i32(columns);
    plan.Height = i32(rows);
    plan.Sampled = false;
    plan.MapInBitmap = Rect(i32(-x0), i32(-y0), i32(mapWidth_ - x0), i32(mapHeight_ - y0));
    plan.OnScreen = Rect(i32(left_ + x0 * zoom), i32(top_ + y0 * zoom), i32(left_ + (x0 + columns) * zoom),
                         i32(top_ + (y0 + rows) * zoom));
  } else {
    // The part of the map's rectangle inside the window, one bitmap pixel per window pixel.
    plan.Width = i32(visibleRight - visibleLeft);
    plan.Height = i32(visibleBottom - visibleTop);
    plan.Sampled = width != mapWidth_ || height != mapHeight_;
    plan.MapInBitmap = Rect(i32(left_ - visibleLeft), i32(top_ - visibleTop), i32(left_ - visibleLeft + width),
                            i32(top_ - visibleTop + height));
    plan.OnScreen = Rect(i32(visibleLeft), i32(visibleTop), i32(visibleRight), i32(visibleBottom));
  }
  return plan;
}

std::string MapPointText(const std::optional<TPoint>& point) {
  if (!point) return {};
  return "x " + std::to_string(point->X) + ", y " + std::to_string(point->Y);
}

std::string ZoomText(double zoom) {
  const double percent = zoom * 100;
  char text[32];
  if (percent < 9.95)
    std::snprintf(text, sizeof text, "%.1f%%", percent);
  else
    std::snprintf(text, sizeof text, "%.0f%%", percent);
  return text;
}
