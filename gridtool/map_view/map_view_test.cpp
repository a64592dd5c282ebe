#include "gridtool/map_view/map_view.h"

#include <gtest/gtest.h>

#include "gridtool/maps/sample_maps.h"
#include "platform/os/exceptions.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

class TFakeMapViewWindow : public TMapViewWindow {
 public:
  void ShowMapList(const std::vector<std::string>& texts, int current) override {
    items = texts;
    shown = current;
  }
  void ShowPointText(const std::string& text) override { pointText = text; }
  void ShowZoomText(const std::string& text) override { zoomText = text; }
  void ShowOffsetText(const std::string& text) override { offsetText = text; }
  void Invalidate() override { ++invalidations; }

  std::vector<std::string> items;
  int shown = -2;
  std::string pointText;
  std::string zoomText;
  std::string offsetText;
  int invalidations = 0;
};

class MapViewTest : public ::testing::Test {
 protected:
  MapViewTest() : view(window) {
    // Ilshenar at full and half scale and Tokuno at quarter scale, small.
    WriteSampleMap(GetBaseMapFileName(folder.Path(), fcIlshenar, mtNormal, msFull), 200, 160, mtNormal, 1);
    WriteSampleMap(GetBaseMapFileName(folder.Path(), fcIlshenar, mtNormal, msHalf), 115, 80, mtNormal, 1);
    WriteSampleMap(GetBaseMapFileName(folder.Path(), fcTokuno, mtNormal, msQuarter), 36, 36, mtNormal, 2);
    CheckBaseMaps(folder.Path(), mtNormal, boxes);
    view.Resize(100, 80);
  }
  std::vector<TMapChoice> Maps() const { return AvailableMaps(folder.Path(), mtNormal, boxes); }

  TempFolder folder;
  TMapBoxArray boxes;
  TFakeMapViewWindow window;
  TMapView view;
};

}  // namespace

TEST_F(MapViewTest, OffersTheAvailableMapsAndStartsWithTheFirstTicked) {
  const std::vector<TMapChoice> maps = Maps();
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_EQ(maps[0].Text, "イルシェナー 等倍");
  EXPECT_EQ(maps[1].Text, "イルシェナー 1/2");
  EXPECT_EQ(maps[2].Text, "徳之島 1/4");
  EXPECT_EQ(maps[2].Path, GetBaseMapFileName(folder.Path(), fcTokuno, mtNormal, msQuarter));
  EXPECT_EQ(FirstTickedMap(maps, boxes), 0);
  boxes.SetTicked(fcTokuno, msQuarter, true);
  boxes.SetTicked(fcMalas, msFull, true);  // ticked, but its map is missing
  EXPECT_EQ(FirstTickedMap(maps, boxes), 2);
  EXPECT_EQ(IndexOfMap(maps, fcIlshenar, msHalf), 1);
  EXPECT_EQ(IndexOfMap(maps, fcMalas, msFull), -1);
  EXPECT_EQ(FirstTickedMap({}, boxes), -1);

  view.SetMaps(maps, FirstTickedMap(maps, boxes));
  EXPECT_EQ(window.items, (std::vector<std::string>{"イルシェナー 等倍", "イルシェナー 1/2", "徳之島 1/4"}));
  EXPECT_EQ(window.shown, 2);
  EXPECT_EQ(view.Preview().MapWidth(), 36);
  EXPECT_EQ(window.zoomText, "200%");  // 36 x 36 in 100 x 80: fitted at 2
}

// The map a view is asked to show: a tick box's own map; from the offset dialog the first ticked
// one when it opens, while an open view keeps its map.
TEST_F(MapViewTest, OpensOnTheBoxsMapOrFromTheDialogOnTheFirstTickedOne) {
  const std::vector<TMapChoice> maps = Maps();
  boxes.SetTicked(fcTokuno, msQuarter, true);
  using TBox = std::optional<std::pair<TFacet, TMapScale>>;
  struct TCase {
    const char* asked;
    TBox box;
    bool opening;
    int shown;
  };
  const TCase cases[] = {
      {"a box, opening", std::pair{fcIlshenar, msHalf}, true, 1},
      {"a box, open", std::pair{fcIlshenar, msHalf}, false, 1},
      {"the box of a map not offered", std::pair{fcMalas, msFull}, true, -1},
      {"the dialog, opening", std::nullopt, true, 2},
      {"the dialog, open", std::nullopt, false, -1},
  };
  for (const TCase& c : cases) EXPECT_EQ(MapToOpenOn(maps, boxes, c.box, c.opening), c.shown) << c.asked;
  boxes.SetTicked(fcTokuno, msQuarter, false);
  EXPECT_EQ(MapToOpenOn(maps, boxes, TBox{}, true), 0);  // nothing ticked: the first map
  EXPECT_EQ(MapToOpenOn({}, boxes, TBox{}, true), -1);
}

TEST_F(MapViewTest, GridFollowsTheOffsetAtTheScaleOfTheMapShown) {
  view.SetMaps(Maps(), 1);  // half scale
  EXPECT_EQ(window.offsetText, "通常通りにGridを描画します");
  view.SetOffset(-1, 4);
  EXPECT_EQ(window.offsetText, "北に1dot,東に4dotずらしてGridを描画します");
  EXPECT_EQ(view.Preview().Lines(), (TGridLines{4, 3, 2}));
  const int before = window.invalidations;
  view.ChooseMap(0);  // full scale: the same offset gives other phases
  EXPECT_EQ(view.Preview().Lines(), (TGridLines{8, 7, 4}));
  view.SetOffset(0, 0);
  EXPECT_EQ(view.Preview().Lines(), (TGridLines{8, 0, 0}));
  EXPECT_GT(window.invalidations, before);
}

TEST_F(MapViewTest, KeysWheelAndDragZoomAndPan) {
  view.SetMaps(Maps(), 0);  // 200 x 160 in 100 x 80: fitted below 1
  EXPECT_DOUBLE_EQ(view.Viewport().Zoom(), 0.5);
  view.KeyPressed(TMapViewKey::OneToOne);
  EXPECT_EQ(view.Viewport().Zoom(), 1);
  EXPECT_EQ(window.zoomText, "100%");
  const TRect atOne = view.Viewport().MapRect();
  view.KeyPressed(TMapViewKey::Right);  // the view moves east: the map moves west
  EXPECT_EQ(view.Viewport().MapRect().Left, atOne.Left - 12);
  view.KeyPressed(TMapViewKey::Down);
  EXPECT_EQ(view.Viewport().MapRect().Top, atOne.Top - 10);
  view.KeyPressed(TMapViewKey::Left);
  view.KeyPressed(TMapViewKey::Up);
  EXPECT_EQ(view.Viewport().MapRect(), atOne);

  view.KeyPressed(TMapViewKey::ZoomIn);
  EXPECT_EQ(view.Viewport().Zoom(), 2);
  view.KeyPressed(TMapViewKey::ZoomOut);
  EXPECT_EQ(view.Viewport().Zoom(), 1);

  // Three thirds of a notch are one step, about the pointer.
  view.PointerMoved(TPoint{10, 10});
  const std::string under = window.pointText;
  view.WheelTurned(TPoint{10, 10}, 40);
  view.WheelTurned(TPoint{10, 10}, 40);
  EXPECT_EQ(view.Viewport().Zoom(), 1);
  view.WheelTurned(TPoint{10, 10}, 40);
  EXPECT_EQ(view.Viewport().Zoom(), 2);
  EXPECT_EQ(window.pointText, under);
  view.WheelTurned(TPoint{10, 10}, -120);
  EXPECT_EQ(view.Viewport().Zoom(), 1);

  const TRect before = view.Viewport().MapRect();
  view.DragStarted(TPoint{50, 50});
  view.DragMoved(TPoint{45, 47});
  view.DragMoved(TPoint{40, 44});
  view.DragEnded();
  view.DragMoved(TPoint{0, 0});  // no button held: nothing moves
  EXPECT_EQ(view.Viewport().MapRect().Left, before.Left - 10);
  EXPECT_EQ(view.Viewport().MapRect().Top, before.Top - 6);

  view.KeyPressed(TMapViewKey::Fit);
  EXPECT_TRUE(view.Viewport().Fitted());
  view.PointerMoved(TPoint{99, 79});
  EXPECT_EQ(window.pointText, "x 198, y 158");
  view.PointerMoved(std::nullopt);
  EXPECT_EQ(window.pointText, "");
}

TEST_F(MapViewTest, DrawsOnlyWhenSomethingChanged) {
  view.SetMaps(Maps(), 0);
  view.Surface();
  view.Surface();
  EXPECT_EQ(view.Redraws(), 1);
  view.PointerMoved(TPoint{3, 3});
  view.KeyPressed(TMapViewKey::Fit);   // fitted already
  view.KeyPressed(TMapViewKey::Left);  // the whole map is in the window
  view.Surface();
  EXPECT_EQ(view.Redraws(), 1);
  view.SetOffset(2, 0);
  view.Surface();
  EXPECT_EQ(view.Redraws(), 2);
  view.Resize(120, 90);
  EXPECT_EQ(view.Surface().Width(), 120);
  EXPECT_EQ(view.Redraws(), 3);
}

TEST_F(MapViewTest, MapThatCannotBeReadLeavesTheMapShown) {
  view.SetMaps(Maps(), 0);
  WriteBytes(Maps()[1].Path, Bytes{'B', 'M', 0, 0});
  EXPECT_THROW(view.ChooseMap(1), Exception);
  EXPECT_EQ(view.Current(), 0);
  EXPECT_EQ(window.shown, 0);
  EXPECT_EQ(view.Preview().MapWidth(), 200);
}

TEST_F(MapViewTest, NewListKeepsTheMapShownOrFallsBackToTheFirst) {
  view.SetMaps(Maps(), 1);
  // Another folder with the same group and scale: that map is shown.
  TempFolder other;
  WriteSampleMap(GetBaseMapFileName(other.Path(), fcIlshenar, mtNormal, msHalf), 30, 20, mtNormal, 5);
  WriteSampleMap(GetBaseMapFileName(other.Path(), fcIlshenar, mtNormal, msFull), 60, 40, mtNormal, 5);
  TMapBoxArray otherBoxes;
  CheckBaseMaps(other.Path(), mtNormal, otherBoxes);
  view.SetMaps(AvailableMaps(other.Path(), mtNormal, otherBoxes), -1);
  EXPECT_EQ(view.Current(), 1);
  EXPECT_EQ(view.Preview().MapWidth(), 30);
  view.SetMaps(Maps(), -1);
  EXPECT_EQ(view.Preview().MapWidth(), 115);
  boxes.SetEnabled(fcIlshenar, msFull, false);
  view.SetMaps(Maps(), -1);
  EXPECT_EQ(view.Current(), 0);  // Ilshenar 1/2, now first
  EXPECT_EQ(view.Maps()[0].Scale, msHalf);
  boxes.SetEnabled(fcIlshenar, msHalf, false);
  view.SetMaps(Maps(), -1);
  EXPECT_EQ(view.Maps()[view.Current()].Facet, fcTokuno);
  view.SetMaps({}, -1);
  EXPECT_EQ(view.Current(), -1);
  EXPECT_EQ(window.shown, -1);
  EXPECT_FALSE(view.Preview().HasMap());
  EXPECT_EQ(window.pointText, kNoMapText);
  EXPECT_EQ(window.zoomText, "");
  // The surface is background only.
  EXPECT_EQ(view.Surface().Pixel(50, 40), TColor{0x404040});
}
