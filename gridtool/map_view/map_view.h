#pragma once
// The map view's logic, free of any toolkit: which maps it offers, which one it shows, the
// grid offset it follows, zoom and pan from keys, wheel and drags, the status texts, and the
// window surface it draws into. A window binds its controls and events to it through
// TMapViewWindow and paints Surface().

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gridtool/map_view/grid_preview.h"
#include "gridtool/map_view/map_viewport.h"
#include "gridtool/maps/grid_texts.h"
#include "gridtool/maps/map_boxes.h"
#include "gridtool/maps/map_catalogue.h"
#include "platform/graphics/window_surface.h"

// One map that the view can show: a group and scale, its base map file and its list text.
struct TMapChoice {
  TFacet Facet = 0;
  TMapScale Scale = 0;
  std::string Path;
  std::string Text;  // "フェルッカ＆トラメル 等倍"
  friend bool operator==(const TMapChoice&, const TMapChoice&) = default;
};

// The maps whose tick boxes are enabled (their base maps of the base type exist), group by
// group and scale by scale, as the batch run visits them.
std::vector<TMapChoice> AvailableMaps(const std::string& mapFolder, TMapType baseType, const TMapBoxes& boxes);
// The index of the first of them whose box is ticked, else 0; -1 when there is none.
int FirstTickedMap(const std::vector<TMapChoice>& maps, const TMapBoxes& boxes);
// The index of a group and scale among them; -1 when it is not there.
int IndexOfMap(const std::vector<TMapChoice>& maps, TFacet facet, TMapScale scale);
// Which of them a view shows that is asked for from a map's tick box (`box`: its group and
// scale) or from the offset dialog (none), as both toolkits' windows open it: the box's map (-1
// when it is not offered); from the dialog, the first ticked map when the view opens, and -1
// (the map it shows stays) when it is open already.
int MapToOpenOn(const std::vector<TMapChoice>& maps, const TMapBoxes& boxes,
                std::optional<std::pair<TFacet, TMapScale>> box, bool opening);

// What the logic needs of its window.
class TMapViewWindow {
 public:
  virtual ~TMapViewWindow() = default;
  // The drop-down of maps: its items and the one shown (-1: none).
  virtual void ShowMapList(const std::vector<std::string>& texts, int current) = 0;
  // The status bar: the map point under the pointer, and the zoom.
  virtual void ShowPointText(const std::string& text) = 0;
  virtual void ShowZoomText(const std::string& text) = 0;
  // The offset that the grid shows, as the main window's status bar words it.
  virtual void ShowOffsetText(const std::string& text) = 0;
  // The picture changed: paint Surface() soon.
  virtual void Invalidate() = 0;
};

enum class TMapViewKey : std::uint8_t { ZoomIn, ZoomOut, Fit, OneToOne, Left, Right, Up, Down };

inline constexpr TColor kMapViewBackground = 0x404040;

class TMapView {
 public:
  // Starts with no map and the offset 0, 0.
  explicit TMapView(TMapViewWindow& window);

  // Offers these maps and shows the one at `preferred`; with -1 the one shown stays if it is
  // offered still, else the map of its group and scale if one is offered, else the first. Raises what loading raises;
  // the list then shows the map that stays shown.
  void SetMaps(std::vector<TMapChoice> maps, int preferred);
  // The drop-down's choice.
  void ChooseMap(int index);
  const std::vector<TMapChoice>& Maps() const { return maps_; }
  // The map shown, or -1.
  int Current() const { return current_; }
  // The map file the view was loading when loading failed; empty once a map loaded. What the
  // error is about, when its message does not say.
  const std::string& FileInWork() const { return fileInWork_; }

  // The grid offset in dots that the grid follows (the main window's, or the offset dialog's
  // while it is open).
  void SetOffset(std::int32_t deltaY, std::int32_t deltaX);
  std::int32_t DeltaY() const { return deltaY_; }
  std::int32_t DeltaX() const { return deltaX_; }

  // The window's picture area changed size.
  void Resize(std::int32_t width, std::int32_t height);
  void KeyPressed(TMapViewKey key);
  // A wheel turned by angleDelta eighths of a degree (120 a notch; positive: away from the
  // user, which zooms in) with the pointer at `at`.
  void WheelTurned(TPoint at, std::int32_t angleDelta);
  void DragStarted(TPoint at);
  void DragMoved(TPoint at);
  void DragEnded();
  // The pointer over the picture, or none when it left.
  void PointerMoved(std::optional<TPoint> at);

  // The picture as it stands, drawn anew first when something changed.
  TWindowSurface& Surface();

  const TMapViewport& Viewport() const { return viewport_; }
  const TGridPreview& Preview() const { return preview_; }
  std::int64_t Redraws() const { return redraws_; }

 private:
  void Show(int index);
  void ShowList();
  void ApplyLines();
  void Changed();  // the picture and the status texts are out of date
  void ShowTexts();

  TMapViewWindow& window_;
  std::vector<TMapChoice> maps_;
  int current_ = -1;
  std::string fileInWork_;
  TGridPreview preview_;
  TMapViewport viewport_;
  std::unique_ptr<TWindowSurface> surface_;
  bool dirty_ = true;
  std::int64_t redraws_ = 0;
  std::int32_t deltaY_ = 0;
  std::int32_t deltaX_ = 0;
  std::int32_t wheel_ = 0;  // angle turned towards the next zoom step
  std::optional<TPoint> dragFrom_;
  std::optional<TPoint> pointer_;
};
