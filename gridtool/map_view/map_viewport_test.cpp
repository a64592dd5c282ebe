#include "gridtool/map_view/map_viewport.h"

#include <gtest/gtest.h>

namespace {

TMapViewport Viewport(std::int32_t mapWidth, std::int32_t mapHeight, std::int32_t windowWidth,
                      std::int32_t windowHeight) {
  TMapViewport viewport;
  viewport.SetWindowSize(windowWidth, windowHeight);
  viewport.SetMapSize(mapWidth, mapHeight);
  return viewport;
}

}  // namespace

TEST(ZoomSteps, LadderFromAOneSixtyFourthToSixteen) {
  const double steps[] = {1.0 / 64, 1.0 / 48, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 0.25, 1.0 / 3,
                          0.5,      2.0 / 3,  1,        2,        3,        4,        6,       8,       12,   16};
  for (std::size_t i = 0; i + 1 < std::size(steps); ++i) {
    EXPECT_DOUBLE_EQ(NextZoomStep(steps[i]), steps[i + 1]) << i;
    EXPECT_DOUBLE_EQ(PreviousZoomStep(steps[i + 1]), steps[i]) << i;
  }
  EXPECT_DOUBLE_EQ(NextZoomStep(16), 16);
  EXPECT_DOUBLE_EQ(PreviousZoomStep(1.0 / 64), 1.0 / 64);
  EXPECT_DOUBLE_EQ(NextZoomStep(1280.0 / 7168), 0.25);  // from the fitted full-scale map
  EXPECT_DOUBLE_EQ(NextZoomStep(1 - 1e-12), 2);         // a computed 1 counts as 1
}

TEST(MapViewport, FitShowsTheWholeMapCentred) {
  // The full-scale map in a 1280 x 800 window: the width decides.
  TMapViewport full = Viewport(7168, 4096, 1280, 800);
  EXPECT_DOUBLE_EQ(full.Zoom(), 1280.0 / 7168);
  EXPECT_TRUE(full.Fitted());
  EXPECT_EQ(full.MapRect(), Rect(0, 34, 1280, 765));
  // A small map is enlarged by a whole number and centred.
  TMapViewport small = Viewport(362, 362, 1280, 800);
  EXPECT_EQ(small.Zoom(), 2);
  EXPECT_EQ(small.MapRect(), Rect(278, 38, 1002, 762));
  EXPECT_EQ(small.MinZoom(), 1);
  // Never beyond 16.
  EXPECT_EQ(Viewport(10, 10, 1000, 1000).Zoom(), 16);
}

TEST(MapViewport, ZoomKeepsTheMapPointUnderTheCursor) {
  TMapViewport viewport = Viewport(7168, 4096, 1280, 800);
  const TPoint cursor{1000, 300};
  const std::optional<TPoint> before = viewport.MapPointAt(cursor);
  ASSERT_TRUE(before);
  for (int i = 0; i < 12; ++i) {
    viewport.ZoomIn(cursor);
    const std::optional<TPoint> now = viewport.MapPointAt(cursor);
    ASSERT_TRUE(now);
    // Within the map pixels that one window pixel covered before.
    EXPECT_NEAR(now->X, before->X, 6) << viewport.Zoom();
    EXPECT_NEAR(now->Y, before->Y, 6) << viewport.Zoom();
  }
  EXPECT_EQ(viewport.Zoom(), 16);
  EXPECT_FALSE(viewport.Fitted());
  // Out again, past the whole map: the least zoom is the fitted one.
  for (int i = 0; i < 20; ++i) viewport.ZoomOut(cursor);
  EXPECT_DOUBLE_EQ(viewport.Zoom(), 1280.0 / 7168);
  EXPECT_TRUE(viewport.Fitted());
  EXPECT_EQ(viewport.MapRect(), Rect(0, 34, 1280, 765));
}

TEST(MapViewport, ZoomsFromOneUpAreWholeNumbers) {
  TMapViewport viewport = Viewport(1000, 1000, 300, 200);
  viewport.ZoomTo(2.7, TPoint{0, 0});
  EXPECT_EQ(viewport.Zoom(), 2);
  viewport.ZoomTo(40, TPoint{0, 0});
  EXPECT_EQ(viewport.Zoom(), 16);
  viewport.ZoomTo(0.001, TPoint{0, 0});
  EXPECT_DOUBLE_EQ(viewport.Zoom(), 0.2);
}

TEST(MapViewport, PanStaysWithinTheMap) {
  TMapViewport viewport = Viewport(1000, 500, 300, 200);
  viewport.ZoomTo(1, TPoint{0, 0});
  viewport.PanBy(100000, 100000);
  EXPECT_EQ(viewport.MapRect(), Rect(0, 0, 1000, 500));
  viewport.PanBy(-100000, -100000);
  EXPECT_EQ(viewport.MapRect(), Rect(-700, -300, 300, 200));
  EXPECT_EQ(viewport.MapPointAt(TPoint{299, 199}), (TPoint{999, 499}));
  EXPECT_EQ(viewport.MapPointAt(TPoint{300, 0}), std::nullopt);
  // A map narrower than the window stays centred across and pans down only.
  viewport.SetWindowSize(1200, 200);
  viewport.PanBy(50, 40);
  EXPECT_EQ(viewport.MapRect(), Rect(100, -260, 1100, 240));
  EXPECT_EQ(viewport.MapPointAt(TPoint{99, 0}), std::nullopt);
  EXPECT_EQ(viewport.PanStepX(), 150);
  EXPECT_EQ(viewport.PanStepY(), 25);
}

TEST(MapViewport, ResizeRefitsAFittedViewOnly) {
  TMapViewport viewport = Viewport(2000, 1000, 500, 500);
  viewport.SetWindowSize(1000, 500);
  EXPECT_DOUBLE_EQ(viewport.Zoom(), 0.5);
  viewport.ZoomTo(1, TPoint{0, 0});
  viewport.SetWindowSize(400, 300);
  EXPECT_EQ(viewport.Zoom(), 1);
  EXPECT_EQ(viewport.MapRect().Left, 0);
  // Larger than the whole map at its zoom needs: fitted again.
  TMapViewport small = Viewport(100, 100, 50, 50);
  small.ZoomTo(0.5, TPoint{0, 0});
  small.SetWindowSize(400, 400);
  EXPECT_EQ(small.Zoom(), 4);
}

// The plan draws every window pixel of the map from a view bitmap no larger than it needs.
TEST(MapViewport, PlanCoversTheWindowFromASmallViewBitmap) {
  struct TCase {
    double zoom;
    std::int32_t panX, panY;
  } cases[] = {{1, -3001, -1000}, {4, -123, -77}, {16, -100000, -100000}, {3, 0, 0}, {0.25, -517, -33}, {0.0, 0, 0}};
  for (const TCase& c : cases) {
    TMapViewport viewport = Viewport(7168, 4096, 1280, 800);
    if (c.zoom > 0) viewport.ZoomTo(c.zoom, TPoint{0, 0});
    viewport.PanBy(c.panX, c.panY);
    const TViewBitmapPlan plan = viewport.Plan();
    const TRect map = viewport.MapRect();
    ASSERT_FALSE(plan.Empty);
    EXPECT_EQ(plan.Sampled, viewport.Zoom() < 1) << c.zoom;
    const std::int64_t zoom = viewport.Zoom() >= 1 ? static_cast<std::int64_t>(viewport.Zoom()) : 1;
    EXPECT_LE(plan.Width, 1280 / zoom + 2) << c.zoom;
    EXPECT_LE(plan.Height, 800 / zoom + 2) << c.zoom;
    // Window pixels inside the map lie in the drawn picture and show the same map pixel there.
    for (const TPoint p : {TPoint{0, 0}, TPoint{1279, 799}, TPoint{640, 35}, TPoint{77, 764}}) {
      const std::optional<TPoint> shown = viewport.MapPointAt(p);
      if (!shown) continue;
      ASSERT_GE(p.X, plan.OnScreen.Left);
      ASSERT_LT(p.X, plan.OnScreen.Right);
      ASSERT_GE(p.Y, plan.OnScreen.Top);
      ASSERT_LT(p.Y, plan.OnScreen.Bottom);
      const std::int64_t i = (p.X - plan.OnScreen.Left) / zoom, r = (p.Y - plan.OnScreen.Top) / zoom;
      EXPECT_EQ(plan.MapColumnOf(i), shown->X) << c.zoom;
      EXPECT_EQ(plan.MapRowOf(r), shown->Y) << c.zoom;
    }
    EXPECT_GE(map.Width(), 1);
  }
}

TEST(MapViewport, NoMapNoPlan) {
  TMapViewport viewport;
  viewport.SetWindowSize(100, 100);
  EXPECT_TRUE(viewport.Plan().Empty);
  EXPECT_EQ(viewport.MapPointAt(TPoint{1, 1}), std::nullopt);
  viewport.SetMapSize(10, 10);
  viewport.SetWindowSize(0, 0);
  EXPECT_TRUE(viewport.Plan().Empty);
}

TEST(MapViewText, CoordinatesAndZoom) {
  EXPECT_EQ(MapPointText(TPoint{1234, 567}), "x 1234, y 567");
  EXPECT_EQ(MapPointText(std::nullopt), "");
  EXPECT_EQ(ZoomText(4), "400%");
  EXPECT_EQ(ZoomText(1280.0 / 7168), "18%");
  EXPECT_EQ(ZoomText(1.0 / 64), "1.6%");
}
