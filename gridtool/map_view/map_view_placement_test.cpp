#include "gridtool/map_view/map_view_placement.h"

#include <gtest/gtest.h>

namespace {

TRect Frame(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  return TRect{left, top, left + width, top + height};
}

TEST(PlaceMapView, BesideTheWindowsWhereTheScreenHasRoomElseWhereItCoversThemLeast) {
  struct TCase {
    const char* name;
    TRect screen;
    std::vector<TRect> windows;  // the main window, then the offset dialog when it is open
    std::int32_t width, height;
    TRect expected;
    std::int32_t leastWidth = 0, leastHeight = 0;  // the view's own least size
  };
  const TRect wide = Frame(0, 0, 1920, 1040);
  const TCase cases[] = {
      {"room on the right: the view's top in line with the dialog's",
       wide,
       {Frame(100, 100, 330, 220), Frame(130, 80, 290, 300)},
       1024,
       720,
       Frame(438, 80, 1024, 720)},
      {"the windows at the right edge: left of them",
       wide,
       {Frame(1500, 300, 330, 220), Frame(1530, 280, 290, 300)},
       1024,
       720,
       Frame(468, 280, 1024, 720)},
      {"room below only", Frame(0, 0, 1280, 1024), {Frame(300, 0, 700, 200)}, 1000, 700, Frame(280, 208, 1000, 700)},
      {"in line with the windows, but inside the work area",
       wide,
       {Frame(100, 900, 330, 130)},
       1024,
       720,
       Frame(438, 320, 1024, 720)},
      {"a screen with a work area that does not start at 0",
       Frame(1920, 30, 1280, 994),
       {Frame(1930, 40, 320, 190)},
       900,
       600,
       Frame(2258, 40, 900, 600)},
      {"the windows in the middle of a small screen: a narrower view on the right",
       Frame(0, 0, 1280, 770),
       {Frame(480, 290, 320, 190), Frame(500, 235, 280, 300)},
       1024,
       720,
       Frame(808, 50, 472, 720)},
      {"a view that cannot be as narrow as the room beside them: where it covers them least",
       Frame(0, 0, 1280, 770),
       {Frame(480, 290, 320, 190), Frame(500, 235, 280, 300)},
       1024,
       720,
       Frame(0, 0, 1024, 720),
       500,
       300},
      {"no room beside them: where it covers the least of the main window",
       Frame(0, 0, 800, 600),
       {Frame(100, 300, 320, 190)},
       600,
       450,
       Frame(200, 0, 600, 450)},
      {"a view larger than the screen: the screen's size",
       Frame(0, 0, 800, 600),
       {Frame(300, 250, 200, 100)},
       5000,
       5000,
       Frame(0, 0, 800, 600)},
      {"no window to keep clear: centred", Frame(0, 0, 1000, 800), {}, 600, 400, Frame(200, 200, 600, 400)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TRect placed = PlaceMapView(c.screen, c.windows, c.width, c.height, c.leastWidth, c.leastHeight);
    EXPECT_EQ(placed, c.expected) << placed.Left << "," << placed.Top << " " << placed.Width() << "x"
                                  << placed.Height();
  }
}

}  // namespace
