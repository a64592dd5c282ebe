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

// The view's window counts its frame as the screen shows it: the title bar and borders drawn
// keep clear of the windows' drawn frames and stay in the work area; only the borders that Windows
// counts in a window's rectangle without drawing them may reach further.
TEST(PlaceMapViewWindow, TheDrawnFrameGoesBesideTheWindowsAndTheInvisibleBordersAroundIt) {
  struct TCase {
    const char* name;
    TRect screen;
    std::vector<TRect> windows;  // their drawn frames
    std::int32_t clientWidth, clientHeight, leastClientWidth, leastClientHeight;
    TWindowFrame frame;
    TRect expected;     // the window's rectangle
    bool clear = true;  // its drawn frame covers none of the windows
  };
  const TWindowFrame openbox{{1, 20, 1, 5}, {}};
  const TWindowFrame windows10{{1, 31, 1, 1}, {7, 0, 7, 7}};
  // tolvane's main window and its offset dialog, centred on a 1280 x 1024 screen by their frames.
  const TRect mainWindow = Frame(480, 408, 320, 207), offsetDialog = Frame(503, 369, 274, 285);
  const TCase cases[] = {
      {"from the offset dialog: below its frame, clear of its Ok and Cancel",
       Frame(0, 0, 1280, 1024),
       {mainWindow, offsetDialog},
       1024,
       720,
       400,
       100,
       openbox,
       Rect(254, 662, 1280, 1024)},
      {"from a tick box: below the main window, its title bar clear of the status bar",
       Frame(0, 0, 1280, 1024),
       {mainWindow},
       1024,
       720,
       400,
       100,
       openbox,
       Rect(254, 623, 1280, 1024)},
      {"Windows 10: the drawn frame beside the windows, the invisible borders around it",
       Frame(0, 0, 1920, 1040),
       {Frame(100, 100, 330, 220), Frame(130, 80, 290, 300)},
       1024,
       720,
       400,
       100,
       windows10,
       Rect(431, 80, 1471, 839)},
      {"Windows 10: the invisible borders may reach past the work area",
       Frame(0, 0, 1280, 1024),
       {mainWindow, offsetDialog},
       1024,
       720,
       400,
       100,
       windows10,
       Rect(247, 662, 1287, 1031)},
      {"the least size counts the frame: room for the least client area alone is no room",
       Frame(0, 0, 1000, 800),
       {Frame(0, 0, 582, 500)},
       600,
       500,
       400,
       300,
       {{8, 30, 8, 8}, {}},
       Rect(384, 262, 1000, 800),
       false},
      {"no frame known: the client area alone",
       Frame(0, 0, 1920, 1040),
       {Frame(100, 100, 330, 220)},
       1024,
       720,
       0,
       0,
       {},
       Frame(438, 100, 1024, 720)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TRect placed = PlaceMapViewWindow(c.screen, c.windows, c.clientWidth, c.clientHeight, c.leastClientWidth,
                                            c.leastClientHeight, c.frame);
    EXPECT_EQ(placed, c.expected) << placed.Left << "," << placed.Top << " - " << placed.Right << "," << placed.Bottom;
    const TFrameMargins& invisible = c.frame.Invisible;
    const TRect drawn{placed.Left + invisible.Left, placed.Top + invisible.Top, placed.Right - invisible.Right,
                      placed.Bottom - invisible.Bottom};
    EXPECT_GE(drawn.Left, c.screen.Left);
    EXPECT_GE(drawn.Top, c.screen.Top);
    EXPECT_LE(drawn.Right, c.screen.Right);
    EXPECT_LE(drawn.Bottom, c.screen.Bottom);
    if (!c.clear) continue;
    for (const TRect& window : c.windows) {
      const bool apart = drawn.Right <= window.Left || window.Right <= drawn.Left || drawn.Bottom <= window.Top ||
                         window.Bottom <= drawn.Top;
      EXPECT_TRUE(apart) << window.Left << "," << window.Top << " - " << window.Right << "," << window.Bottom;
    }
  }
}

}  // namespace
