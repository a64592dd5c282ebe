#include "gridtool/map_view/map_view.h"

#include "gridtool/window_logic/offset_texts.h"

namespace {

constexpr std::int32_t kWheelNotch = 120;

}  // namespace

std::vector<TMapChoice> AvailableMaps(const std::string& mapFolder, TMapType baseType, const TMapBoxes& boxes) {
  std::vector<TMapChoice> maps;
  for (TFacet facet = 0; facet < kFacetCount; ++facet)
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale)
      if (boxes.IsEnabled(facet, scale))
        maps.push_back(TMapChoice{facet, scale, GetBaseMapFileName(mapFolder, facet, baseType, scale),
                                  FacetCaption(facet) + " " + MapScaleText(scale)});
  return maps;
}

int FirstTickedMap(const std::vector<TMapChoice>& maps, const TMapBoxes& boxes) {
  for (std::size_t i = 0; i < maps.size(); ++i)
    if (boxes.IsTicked(maps[i].Facet, maps[i].Scale)) return static_cast<int>(i);
  return maps.empty() ? -1 : 0;
}

int IndexOfMap(const std::vector<TMapChoice>& maps, TFacet facet, TMapScale scale) {
  for (std::size_t i = 0; i < maps.size(); ++i)
    if (maps[i].Facet == facet && maps[i].Scale == scale) return static_cast<int>(i);
  return -1;
}

int MapToOpenOn(const std::vector<TMapChoice>& maps, const TMapBoxes& boxes,
                std::optional<std::pair<TFacet, TMapScale>> box, bool opening) {
  // An open view keeps the map it shows unless a box asked for its own.
  if (box) return IndexOfMap(maps, box->first, box->second);
  return opening ? FirstTickedMap(maps, boxes) : -1;
}

TMapView::TMapView(TMapViewWindow& window) : window_(window), surface_(std::make_unique<TWindowSurface>(0, 0)) {}

void TMapView::SetMaps(std::vector<TMapChoice> maps, int preferred) {
  window_.ShowOffsetText(OffsetStatusText(deltaY_, deltaX_));
  const std::optional<TMapChoice> shown =
      current_ >= 0 ? std::optional<TMapChoice>(maps_[static_cast<std::size_t>(current_)]) : std::nullopt;
  maps_ = std::move(maps);
  current_ = -1;
  if (shown)
    for (std::size_t i = 0; i < maps_.size(); ++i)
      if (maps_[i] == *shown) current_ = static_cast<int>(i);
  if (current_ < 0) Show(-1);  // the map shown is not offered any more
  int wanted = preferred;
  if (wanted < 0 || wanted >= static_cast<int>(maps_.size())) {
    // The map shown, else its group and scale under a new name (another folder or base
    // type), else the first.
    wanted = current_;
    if (wanted < 0 && shown) wanted = IndexOfMap(maps_, shown->Facet, shown->Scale);
    if (wanted < 0 && !maps_.empty()) wanted = 0;
  }
  try {
    Show(wanted);
  } catch (...) {
    ShowList();
    throw;
  }
  ShowList();
}

void TMapView::ChooseMap(int index) {
  try {
    Show(index);
  } catch (...) {
    ShowList();  // back to the map that stays shown
    throw;
  }
}

void TMapView::Show(int index) {
  if (index < 0 || index >= static_cast<int>(maps_.size())) {
    preview_.Clear();
    current_ = -1;
    viewport_.SetMapSize(0, 0);
    Changed();
    return;
  }
  if (index == current_ && preview_.HasMap()) return;
  fileInWork_ = maps_[static_cast<std::size_t>(index)].Path;
  preview_.Load(fileInWork_);
  fileInWork_.clear();
  current_ = index;
  viewport_.SetMapSize(preview_.MapWidth(), preview_.MapHeight());
  ApplyLines();
  Changed();
}

void TMapView::ShowList() {
  std::vector<std::string> texts;
  texts.reserve(maps_.size());
  for (const TMapChoice& map : maps_) texts.push_back(map.Text);
  window_.ShowMapList(texts, current_);
}

void TMapView::SetOffset(std::int32_t deltaY, std::int32_t deltaX) {
  if (deltaY == deltaY_ && deltaX == deltaX_) return;
  deltaY_ = deltaY;
  deltaX_ = deltaX;
  ApplyLines();
  window_.ShowOffsetText(OffsetStatusText(deltaY_, deltaX_));
  Changed();
}

void TMapView::ApplyLines() {
  if (current_ < 0) return;
  preview_.SetLines(TGridLines::For(maps_[static_cast<std::size_t>(current_)].Scale, deltaY_, deltaX_));
}

void TMapView::Resize(std::int32_t width, std::int32_t height) {
  if (width == surface_->Width() && height == surface_->Height()) return;
  surface_->Resize(width, height);
  viewport_.SetWindowSize(width, height);
  Changed();
}

void TMapView::KeyPressed(TMapViewKey key) {
  const TPoint centre = viewport_.WindowCentre();
  const TRect before = viewport_.MapRect();
  switch (key) {
    case TMapViewKey::ZoomIn: viewport_.ZoomIn(centre); break;
    case TMapViewKey::ZoomOut: viewport_.ZoomOut(centre); break;
    case TMapViewKey::Fit: viewport_.Fit(); break;
    case TMapViewKey::OneToOne: viewport_.ZoomTo(1, centre); break;
    // An arrow moves the view over the map: the picture moves the other way.
    case TMapViewKey::Left: viewport_.PanBy(viewport_.PanStepX(), 0); break;
    case TMapViewKey::Right: viewport_.PanBy(-viewport_.PanStepX(), 0); break;
    case TMapViewKey::Up: viewport_.PanBy(0, viewport_.PanStepY()); break;
    case TMapViewKey::Down: viewport_.PanBy(0, -viewport_.PanStepY()); break;
  }
  // A key held at a limit (the map's edge, the largest zoom) draws nothing anew.
  if (viewport_.MapRect() != before) Changed();
}

void TMapView::WheelTurned(TPoint at, std::int32_t angleDelta) {
  // Fine-grained wheels report parts of a notch: a step is taken once a whole notch has turned.
  if ((wheel_ > 0) != (angleDelta > 0)) wheel_ = 0;
  wheel_ += angleDelta;
  bool moved = false;
  for (; wheel_ >= kWheelNotch; wheel_ -= kWheelNotch, moved = true) viewport_.ZoomIn(at);
  for (; wheel_ <= -kWheelNotch; wheel_ += kWheelNotch, moved = true) viewport_.ZoomOut(at);
  if (moved) Changed();
}

void TMapView::DragStarted(TPoint at) { dragFrom_ = at; }

void TMapView::DragMoved(TPoint at) {
  if (!dragFrom_) return;
  viewport_.PanBy(at.X - dragFrom_->X, at.Y - dragFrom_->Y);
  dragFrom_ = at;
  pointer_ = at;
  Changed();
}

void TMapView::DragEnded() { dragFrom_.reset(); }

void TMapView::PointerMoved(std::optional<TPoint> at) {
  pointer_ = at;
  ShowTexts();
}

void TMapView::Changed() {
  dirty_ = true;
  ShowTexts();
  window_.Invalidate();
}

void TMapView::ShowTexts() {
  if (current_ < 0) {
    window_.ShowPointText(maps_.empty() ? GridTexts().NoMap : "");
    window_.ShowZoomText("");
    return;
  }
  window_.ShowPointText(pointer_ ? MapPointText(viewport_.MapPointAt(*pointer_)) : "");
  window_.ShowZoomText(ZoomText(viewport_.Zoom()));
}

TWindowSurface& TMapView::Surface() {
  if (dirty_) {
    preview_.Draw(*surface_, viewport_.Plan(), kMapViewBackground);
    dirty_ = false;
    ++redraws_;
  }
  return *surface_;
}
