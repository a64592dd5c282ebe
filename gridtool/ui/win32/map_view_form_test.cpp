// The map view of tolvane.exe, looked at from outside: where it opens from (the offset dialog's
// button, a tick box's menu and double-click), what its picture shows on the screen against the
// map that the grid job writes, and its keys, wheel and drags.

#include "gridtool/ui/win32/map_view_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <sstream>
#include <string>

#include "bigbitmap/big_bitmap.h"
#include "gridtool/job/grid_run.h"
#include "gridtool/maps/map_catalogue.h"
#include "gridtool/maps/sample_maps.h"
#include "gridtool/ui/win32/opt_form.h"
#include "gridtool/ui/window_texts.h"
#include "gridtool/window_logic/offset_texts.h"
#include "platform/test_support/temp_folder.h"
#include "platform/win32/test_support/window_probe.h"
// After <windows.h>: the mouse coordinates of a message.
#include <windowsx.h>

namespace {

using namespace testing_support;

constexpr const wchar_t* kMainClass = L"VarkelTolvaneForm1";
constexpr const wchar_t* kMenuClass = L"#32768";
constexpr std::uint32_t kBackground = 0x404040;  // the view's background, 0x00RRGGBB
// Small enough to be whole in the picture at 4:1, large enough to fill it at 8:1.
constexpr std::int32_t kMapWidth = 160;
constexpr std::int32_t kMapHeight = 120;

void WriteMap(const std::string& folder, TFacet facet, std::uint32_t seed) {
  WriteSampleMap(GetBaseMapFileName(folder, facet, mtNormal, msFull), kMapWidth, kMapHeight, mtNormal, seed);
}

// The colours of the map that the grid job writes from that base map for an offset, as
// 0x00RRGGBB, row by row from the top.
std::vector<std::uint32_t> WrittenColours(TFacet facet, std::uint32_t seed, std::int32_t deltaY, std::int32_t deltaX) {
  TempFolder folder;
  WriteMap(folder.Path(), facet, seed);
  TGridRequest request;
  request.MapFolder = folder.Path();
  request.DeltaY = deltaY;
  request.DeltaX = deltaX;
  TPresetGridRunEvents events;
  TGridRun(request, events).MakeGriddedMap(facet, msFull);
  TBigBitmap written;
  written.LoadFromFile(GetTrgMapFileNames(folder.Path(), facet, events.TargetMapType(), msFull).First);
  const TBitmap& band = *written.Bands().front();
  std::vector<std::uint32_t> colours;
  for (std::int32_t y = 0; y < kMapHeight; ++y)
    for (std::int32_t x = 0; x < kMapWidth; ++x) {
      const TRGBQuad& entry = band.ColorTable()[written.GetScanline(y)[x]];
      colours.push_back(std::uint32_t{entry.rgbRed} << 16 | std::uint32_t{entry.rgbGreen} << 8 | entry.rgbBlue);
    }
  return colours;
}

// What the picture shows on the screen against the written map at a zoom: every map pixel a
// square of zoom x zoom screen pixels, the map centred, the background around it. Empty when
// they agree, else the first differences.
std::string PictureDifferences(HWND picture, const std::vector<std::uint32_t>& map, int zoom) {
  SIZE size{};
  const std::vector<std::uint32_t> shown = ScreenPixelsOf(picture, size);
  const int left = (size.cx - kMapWidth * zoom) / 2, top = (size.cy - kMapHeight * zoom) / 2;
  std::ostringstream out;
  int count = 0;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      const int mapX = (x - left) / zoom, mapY = (y - top) / zoom;
      const bool inside = x >= left && y >= top && mapX < kMapWidth && mapY < kMapHeight;
      const std::uint32_t want = inside ? map[static_cast<std::size_t>(mapY * kMapWidth + mapX)] : kBackground;
      const std::uint32_t got = shown[static_cast<std::size_t>(y * size.cx + x)];
      if (got != want && ++count <= 4)
        out << " (" << x << ", " << y << "): " << std::hex << got << " instead of " << want << std::dec << ";";
    }
  if (count > 0) out << " " << count << " of " << size.cx * size.cy << " pixels differ";
  return out.str();
}

// Puts a window of the program above its others, as a click on its title would.
void BringForward(HWND window) { SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

class MapViewWindow : public testing::Test {
 protected:
  void Start() {
    program_ = std::make_unique<TProgramUnderTest>("tolvane", std::vector<std::string>{folder_.Path()});
    window_ = program_->WaitForWindow(kMainClass, kMainFormCaption);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(MapBox(fcMalas)) != 0; }));  // the first show is done
  }

  void TearDown() override {
    if (window_ && IsWindow(window_)) {
      PostMessageW(window_, WM_CLOSE, 0, 0);
      DWORD exitCode = 1;
      EXPECT_TRUE(program_->WaitForExit(exitCode));
      EXPECT_EQ(exitCode, 0u);
    }
  }

  // The full-scale tick box of a group: three boxes follow each group box in the tab order.
  HWND MapBox(TFacet facet) const {
    const std::string caption = FacetCaption(facet);
    const std::vector<HWND> children = Children(window_);
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
      if ((GetWindowLongPtrW(children[i], GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX && TextOf(children[i]) == caption)
        return children[i + 1];
    return nullptr;
  }

  // The view, once it is shown, with its controls.
  bool FindView() {
    view_ = program_->WaitForWindow(kMapViewFormClassName, kMapViewCaption);
    if (view_ == nullptr) return false;
    list_ = FindWindowExW(view_, nullptr, L"ComboBox", nullptr);
    offset_ = FindWindowExW(view_, nullptr, L"Static", nullptr);
    picture_ = FindWindowExW(view_, nullptr, kMapPictureClassName, nullptr);
    status_ = FindWindowExW(view_, nullptr, STATUSCLASSNAMEW, nullptr);
    return list_ && offset_ && picture_ && status_;
  }

  // The view made larger or smaller, as a user would drag its frame, where the room that the
  // screen gave it leaves its picture outside these sizes; a view within them stays as it
  // opened. It stays on its monitor's work area, moved where it would leave it.
  void KeepPictureWithin(SIZE least, SIZE most) const {
    const SIZE picture = ClientSize(picture_);
    const SIZE wanted{std::clamp(picture.cx, least.cx, most.cx), std::clamp(picture.cy, least.cy, most.cy)};
    if (wanted.cx == picture.cx && wanted.cy == picture.cy) return;
    RECT frame{};
    GetWindowRect(view_, &frame);
    const LONG width = frame.right - frame.left + wanted.cx - picture.cx;
    const LONG height = frame.bottom - frame.top + wanted.cy - picture.cy;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(view_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const LONG left = std::max(work.left, std::min(frame.left, work.right - width));
    const LONG top = std::max(work.top, std::min(frame.top, work.bottom - height));
    SetWindowPos(view_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitUntil([&] {
      const SIZE now = ClientSize(picture_);
      return now.cx == wanted.cx && now.cy == wanted.cy;
    }));
  }

  std::string Zoom() const { return StatusTextOf(status_, 1); }
  std::string Point() const { return StatusTextOf(status_, 0); }
  void Type(wchar_t character) const { PostMessageW(picture_, WM_CHAR, character, 1); }
  void Press(UINT key) const { PostMessageW(picture_, WM_KEYDOWN, key, 1); }
  void Mouse(UINT message, WPARAM buttons, POINT at) const {
    PostMessageW(picture_, message, buttons, MAKELPARAM(at.x, at.y));
  }
  // A right click on a box, as the system hands it to the box.
  void RightClick(HWND box) const {
    PostMessageW(box, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    PostMessageW(box, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  }
  // Chooses the only item of the menu that opens now.
  void ChooseMenuItem() const {
    HWND menu = program_->WaitForWindow(kMenuClass, "");
    ASSERT_NE(menu, nullptr);
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
  }

  TempFolder folder_;
  std::unique_ptr<TProgramUnderTest> program_;
  HWND window_ = nullptr;
  HWND view_ = nullptr;
  HWND list_ = nullptr;
  HWND offset_ = nullptr;
  HWND picture_ = nullptr;
  HWND status_ = nullptr;
};

// Opened from the offset dialog, the view shows the map exactly as the job writes it for the
// dialog's offset, at 1:1 and at 4:1; while the dialog is open it follows each button, and
// Cancel puts it back.
TEST_F(MapViewWindow, ShowsTheWrittenMapAt1To1And4To1AndFollowsTheOffsetDialog) {
  WriteMap(folder_.Path(), fcMalas, 5);
  const std::vector<std::uint32_t> shifted = WrittenColours(fcMalas, 5, 2, -1);
  const std::vector<std::uint32_t> plain = WrittenColours(fcMalas, 5, 0, 0);
  Start();

  // The main window's offset: 2 south, 1 west.
  PostClick(ChildWithText(window_, "Button", "&Option"));
  HWND dialog = program_->WaitForWindow(kOptFormClassName, kOptFormCaption);
  ASSERT_NE(dialog, nullptr);
  for (const char* step : {"南", "南", "西"}) Click(ChildWithText(dialog, "Button", step));
  PostClick(ChildWithText(dialog, "Button", "&Ok"));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));

  PostClick(ChildWithText(window_, "Button", "&Option"));
  dialog = program_->WaitForWindow(kOptFormClassName, kOptFormCaption);
  ASSERT_NE(dialog, nullptr);
  Click(ChildWithText(dialog, "Button", kMapViewOpenText));
  ASSERT_TRUE(FindView());
  EXPECT_EQ(GetWindow(view_, GW_OWNER), nullptr);
  EXPECT_TRUE(IsWindowEnabled(view_));  // the dialog blocks the main window only
  EXPECT_EQ(TextOf(list_), FacetCaption(fcMalas) + " " + MapScaleText(msFull));
  EXPECT_EQ(TextOf(offset_), OffsetStatusText(2, -1));
  // The map whole in the picture at 4:1.
  KeepPictureWithin(SIZE{kMapWidth * 4, kMapHeight * 4}, SIZE{LONG_MAX, LONG_MAX});

  Type(L'1');
  ASSERT_TRUE(WaitUntil([&] { return Zoom() == "100%"; })) << Zoom();
  std::string differences;
  EXPECT_TRUE(WaitUntil([&] { return (differences = PictureDifferences(picture_, shifted, 1)).empty(); }))
      << differences;
  for (int i = 0; i < 3; ++i) Type(L'+');
  ASSERT_TRUE(WaitUntil([&] { return Zoom() == "400%"; })) << Zoom();
  EXPECT_TRUE(WaitUntil([&] { return (differences = PictureDifferences(picture_, shifted, 4)).empty(); }))
      << differences;
  SaveWindowPictureIfAsked(view_, "win32-tolvane-map-view");

  // The dialog's buttons move the grid at once. A click on the dialog brings it over the view
  // where the screen has no room for both side by side; the view comes forward again.
  Click(ChildWithText(dialog, "Button", "Clear"));
  EXPECT_EQ(TextOf(offset_), kNoOffsetText);
  BringForward(view_);
  EXPECT_TRUE(WaitUntil([&] { return (differences = PictureDifferences(picture_, plain, 4)).empty(); })) << differences;
  PostClick(ChildWithText(dialog, "Button", "&Cancel"));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(WaitUntil([&] { return TextOf(offset_) == OffsetStatusText(2, -1); }));
  BringForward(view_);
  EXPECT_TRUE(WaitUntil([&] { return (differences = PictureDifferences(picture_, shifted, 4)).empty(); }))
      << differences;
}

// A tick box's double-click and its menu open the view on that box's map, leaving the ticks as
// they were; a map that cannot be read is reported with its file, and the map shown stays.
// Closing the main window closes the view.
TEST_F(MapViewWindow, TickBoxDoubleClickAndMenuOpenTheViewOnTheirMap) {
  WriteMap(folder_.Path(), fcIlshenar, 1);
  WriteMap(folder_.Path(), fcMalas, 2);
  const std::string broken = GetBaseMapFileName(folder_.Path(), fcTokuno, mtNormal, msFull);
  WriteMap(folder_.Path(), fcTokuno, 3);
  Bytes cut = ReadBytes(broken);
  cut.resize(1100);
  WriteBytes(broken, cut);
  Start();
  Click(MapBox(fcMalas));  // the first ticked map, which the boxes' own entries pass over

  // As the system delivers a double-click: press, release, double-click, release.
  HWND ilshenar = MapBox(fcIlshenar);
  for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
    PostMessageW(ilshenar, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(5, 5));
  ASSERT_TRUE(FindView());
  EXPECT_EQ(TextOf(list_), FacetCaption(fcIlshenar) + " " + MapScaleText(msFull));
  EXPECT_EQ(SendMessageW(ilshenar, BM_GETCHECK, 0, 0), BST_UNCHECKED);  // ticked and cleared again
  EXPECT_EQ(SendMessageW(MapBox(fcMalas), BM_GETCHECK, 0, 0), BST_CHECKED);

  // Another box's menu shows its map in the same window.
  RightClick(MapBox(fcMalas));
  ChooseMenuItem();
  EXPECT_TRUE(WaitUntil([&] { return TextOf(list_) == FacetCaption(fcMalas) + " " + MapScaleText(msFull); }));
  EXPECT_EQ(program_->WaitForWindow(kMapViewFormClassName, kMapViewCaption), view_);

  RightClick(MapBox(fcTokuno));
  ChooseMenuItem();
  HWND box = program_->WaitForWindowHolding(L"#32770",
                                            "Stream read error\n\"" + broken + "\": the file ends after 1100 bytes");
  ASSERT_NE(box, nullptr);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
  EXPECT_EQ(TextOf(list_), FacetCaption(fcMalas) + " " + MapScaleText(msFull));

  PostMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(view_); }));
}

// The keys zoom and pan, the wheel zooms about the pointer, a drag moves the map with the
// pointer, and the status bar names the map point under the pointer until it leaves.
TEST_F(MapViewWindow, KeysWheelAndDragZoomAndPanAboutThePointer) {
  WriteMap(folder_.Path(), fcMalas, 4);
  Start();
  RightClick(MapBox(fcMalas));
  ChooseMenuItem();
  ASSERT_TRUE(FindView());
  // The map larger than the picture at 6:1 by enough for the point under the pointer below to
  // stay there as the wheel zooms.
  KeepPictureWithin(SIZE{0, 0}, SIZE{kMapWidth * 6 - 80, kMapHeight * 6 - 60});
  ASSERT_TRUE(WaitUntil([&] { return !Zoom().empty(); }));
  const std::string fitted = Zoom();

  struct TKey {
    wchar_t character;
    const char* zoom;
  } const keys[] = {{L'1', "100%"}, {L'+', "200%"}, {L'=', "300%"}, {L'-', "200%"}, {L'+', "300%"}, {L'+', "400%"}};
  for (const TKey& key : keys) {
    Type(key.character);
    EXPECT_TRUE(WaitUntil([&] { return Zoom() == key.zoom; })) << char(key.character) << ": " << Zoom();
  }

  // The pointer near the middle of the picture.
  const SIZE size = ClientSize(picture_);
  const POINT at{size.cx / 2 + 20, size.cy / 2 + 10};
  POINT onScreen = at;
  ClientToScreen(picture_, &onScreen);
  SetCursorPos(onScreen.x, onScreen.y);
  Mouse(WM_MOUSEMOVE, 0, at);
  ASSERT_TRUE(WaitUntil([&] { return Point().rfind("x ", 0) == 0; })) << Point();
  const std::string under = Point();
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(under.c_str(), "x %d, y %d", &x, &y), 2) << under;

  // Two notches: 6, then 8 screen pixels per map pixel, larger than the picture; the map point
  // under the pointer stays.
  for (const char* zoom : {"600%", "800%"}) {
    PostMessageW(picture_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(onScreen.x, onScreen.y));
    EXPECT_TRUE(WaitUntil([&] { return Zoom() == zoom; })) << Zoom();
    EXPECT_EQ(Point(), under);
  }

  // Dragged 40 and 24 screen pixels up and left, the map brings 5 and 3 map pixels more under
  // the pointer.
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, at);
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, POINT{at.x - 40, at.y - 24});
  Mouse(WM_LBUTTONUP, 0, POINT{at.x - 40, at.y - 24});
  Mouse(WM_MOUSEMOVE, 0, at);
  const std::string dragged = "x " + std::to_string(x + 5) + ", y " + std::to_string(y + 3);
  EXPECT_TRUE(WaitUntil([&] { return Point() == dragged; })) << Point();

  // The arrows move the view over the map: left and up bring smaller map points under the pointer.
  Press(VK_LEFT);
  EXPECT_TRUE(WaitUntil([&] { return Point() != dragged; }));
  int leftX = 0, leftY = 0;
  ASSERT_EQ(std::sscanf(Point().c_str(), "x %d, y %d", &leftX, &leftY), 2) << Point();
  EXPECT_LT(leftX, x + 5);
  EXPECT_EQ(leftY, y + 3);
  Press(VK_UP);
  EXPECT_TRUE(WaitUntil([&] {
    int upX = 0, upY = 0;
    return std::sscanf(Point().c_str(), "x %d, y %d", &upX, &upY) == 2 && upX == leftX && upY < leftY;
  })) << Point();

  Type(L'0');
  EXPECT_TRUE(WaitUntil([&] { return Zoom() == fitted; })) << Zoom();

  // The pointer leaves the picture.
  POINT outside{0, 0};
  ClientToScreen(status_, &outside);
  SetCursorPos(outside.x + 2, outside.y + 2);
  EXPECT_TRUE(WaitUntil([&] { return Point().empty(); })) << Point();
}

}  // namespace
