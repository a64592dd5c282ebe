#include "gridtool/map_view/map_view_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

TRect Bounds(const std::vector<TRect>& windows) {
  TRect bounds = windows.front();
  for (const TRect& r : windows) {
    bounds.Left = std::min(bounds.Left, r.Left);
    bounds.Top = std::min(bounds.Top, r.Top);
    bounds.Right = std::max(bounds.Right, r.Right);
    bounds.Bottom = std::max(bounds.Bottom, r.Bottom);
  }
  return bounds;
}

std::int64_t Area(const TRect& r) {
  return r.Right > r.Left && r.Bottom > r.Top ? std::int64_t{r.Width()} * r.Height() : 0;
}

TRect Intersection(const TRect& a, const TRect& b) {
  return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
               std::min(a.Bottom, b.Bottom)};
}

// The area of the windows that the view covers, each pixel once where the windows overlap.
std::int64_t Covered(const TRect& view, const std::vector<TRect>& windows) {
  std::int64_t covered = 0;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    TRect part = Intersection(view, windows[i]);
    covered += Area(part);
    // What an earlier window covers already is not counted again (two windows here, at most a few).
    for (std::size_t j = 0; j < i; ++j) covered -= Area(Intersection(part, windows[j]));
  }
  return std::max<std::int64_t>(covered, 0);
}

// How far apart two rectangles lie: 0 when they touch or overlap.
std::int64_t Distance(const TRect& a, const TRect& b) {
  const std::int64_t dx = std::max({0, b.Left - a.Right, a.Left - b.Right});
  const std::int64_t dy = std::max({0, b.Top - a.Bottom, a.Top - b.Bottom});
  return dx * dx + dy * dy;
}

std::int32_t Clamp(std::int32_t value, std::int32_t low, std::int32_t high) {
  return std::max(low, std::min(value, high));
}

// A view of the given size at (left, top), moved into the screen.
TRect Within(const TRect& screen, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  left = Clamp(left, screen.Left, screen.Right - width);
  top = Clamp(top, screen.Top, screen.Bottom - height);
  return TRect{left, top, left + width, top + height};
}

}  // namespace

TRect PlaceMapView(const TRect& screen, const std::vector<TRect>& windows, std::int32_t width, std::int32_t height,
                   std::int32_t leastWidth, std::int32_t leastHeight) {
  width = std::max(1, std::min(width, screen.Width()));
  height = std::max(1, std::min(height, screen.Height()));
  leastWidth = std::min(width, std::max(leastWidth, MapViewLeastWidth));
  leastHeight = std::min(height, std::max(leastHeight, MapViewLeastHeight));
  if (windows.empty())
    return Within(screen, screen.Left + (screen.Width() - width) / 2, screen.Top + (screen.Height() - height) / 2,
                  width, height);
  const TRect beside = Bounds(windows);

  // The room on each side of the windows, in the order tried: right, left, below, above.
  struct TSide {
    std::int32_t roomWidth, roomHeight;
    bool horizontal;  // right or left: the view's top in line with the windows'
    bool after;       // right or below
  };
  const TSide sides[] = {
      {screen.Right - beside.Right - MapViewGap, screen.Height(), true, true},
      {beside.Left - MapViewGap - screen.Left, screen.Height(), true, false},
      {screen.Width(), screen.Bottom - beside.Bottom - MapViewGap, false, true},
      {screen.Width(), beside.Top - MapViewGap - screen.Top, false, false},
  };
  const auto place = [&](const TSide& side, std::int32_t w, std::int32_t h) {
    if (side.horizontal)
      return Within(screen, side.after ? beside.Right + MapViewGap : beside.Left - MapViewGap - w, beside.Top, w, h);
    return Within(screen, beside.Left, side.after ? beside.Bottom + MapViewGap : beside.Top - MapViewGap - h, w, h);
  };
  for (const TSide& side : sides)
    if (side.roomWidth >= width && side.roomHeight >= height) return place(side, width, height);

  // A smaller view beside them: the side that gives the largest.
  const TSide* best = nullptr;
  std::int64_t bestArea = 0;
  for (const TSide& side : sides) {
    const std::int32_t w = std::min(width, side.roomWidth), h = std::min(height, side.roomHeight);
    if (w < leastWidth || h < leastHeight) continue;
    if (std::int64_t{w} * h > bestArea) {
      best = &side;
      bestArea = std::int64_t{w} * h;
    }
  }
  if (best) return place(*best, std::min(width, best->roomWidth), std::min(height, best->roomHeight));

  // No room beside them: where the view, at its size, covers the least of them. The places
  // tried put an edge of the view on an edge of the screen or next to a window's edge.
  std::vector<std::int32_t> lefts{screen.Left, screen.Right - width};
  std::vector<std::int32_t> tops{screen.Top, screen.Bottom - height};
  for (const TRect& r : windows) {
    lefts.insert(lefts.end(), {r.Right + MapViewGap, r.Left - MapViewGap - width, r.Left});
    tops.insert(tops.end(), {r.Bottom + MapViewGap, r.Top - MapViewGap - height, r.Top});
  }
  TRect chosen{};
  std::int64_t leastCovered = std::numeric_limits<std::int64_t>::max(), nearest = 0;
  for (const std::int32_t left : lefts) {
    for (const std::int32_t top : tops) {
      const TRect view = Within(screen, left, top, width, height);
      const std::int64_t covered = Covered(view, windows), distance = Distance(view, beside);
      if (covered < leastCovered || (covered == leastCovered && distance < nearest)) {
        chosen = view;
        leastCovered = covered;
        nearest = distance;
      }
    }
  }
  return chosen;
}

TRect PlaceMapViewWindow(const TRect& screen, const std::vector<TRect>& windows, std::int32_t clientWidth,
                         std::int32_t clientHeight, std::int32_t leastClientWidth, std::int32_t leastClientHeight,
                         const TWindowFrame& frame) {
  const TFrameMargins& drawn = frame.Drawn;
  const std::int32_t across = drawn.Left + drawn.Right, down = drawn.Top + drawn.Bottom;
  const TRect shown = PlaceMapView(screen, windows, clientWidth + across, clientHeight + down,
                                   leastClientWidth + across, leastClientHeight + down);
  const TFrameMargins& invisible = frame.Invisible;
  return TRect{shown.Left - invisible.Left, shown.Top - invisible.Top, shown.Right + invisible.Right,
               shown.Bottom + invisible.Bottom};
}
