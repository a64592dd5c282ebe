#include "gridtool/ui/qt/map_view_entries.h"

#include <QAction>
#include <QCheckBox>
#include <QMouseEvent>

#include "gridtool/ui/window_texts.h"
#include "platform/qt/frame_centring.h"

TMapViewEntries::~TMapViewEntries() { delete view_; }

void TMapViewEntries::WatchBox(QCheckBox* box, TFacet facet, TMapScale scale) {
  // The box's menu (right button, or the menu key) opens the map view on its map.
  auto* open = new QAction(QString::fromUtf8(WindowTexts().MapViewOpen), box);
  box->addAction(open);
  box->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(open, &QAction::triggered, this, [this, facet, scale] {
    guard_.Run([&] { Open(std::pair{facet, scale}, tool_.DeltaY, tool_.DeltaX); });
  });
  box->installEventFilter(this);
}

QAction* TMapViewEntries::BoxViewAction(const QCheckBox* box) { return box->actions().value(0); }

// The box still takes both clicks (its tick goes off and on again, as two clicks do); the view
// opens on the release that ends the double-click, once that release has reached the box.
bool TMapViewEntries::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* box = qobject_cast<QCheckBox*>(watched);
  if (box && (type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (type == QEvent::MouseButtonDblClick) {
      doubleClicked_ = box;
    } else if (doubleClicked_ == box) {
      doubleClicked_ = nullptr;
      QMetaObject::invokeMethod(BoxViewAction(box), &QAction::trigger, Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(watched, event);
}

void TMapViewEntries::OpenFromDialog(const QWidget& dialog, std::int32_t deltaY, std::int32_t deltaX) {
  guard_.Run([&] { Open(std::nullopt, deltaY, deltaX, &dialog); });
}

void TMapViewEntries::Open(std::optional<std::pair<TFacet, TMapScale>> map, std::int32_t deltaY, std::int32_t deltaX,
                           const QWidget* dialog) {
  const std::vector<TMapChoice> maps = AvailableMaps(tool_.MapFolder, tool_.GetBaseMapType(), boxes_);
  const bool opening = !view_;
  if (opening) {
    view_ = new TMapViewForm;
    view_->setAttribute(Qt::WA_DeleteOnClose);
  }
  view_->SetOffset(deltaY, deltaX);
  view_->ShowMaps(maps, MapToOpenOn(maps, boxes_, map, opening));
  if (opening) {
    // Beside the main window and the offset dialog it opens from, so that neither is hidden; with
    // its maps listed first, so that the room it takes is known.
    std::vector<QRect> frames{FrameGeometryOf(mainWindow_)};
    if (dialog) frames.push_back(FrameGeometryOf(*dialog));
    view_->PlaceBeside(frames);
    view_->show();
  }
  view_->raise();
  view_->activateWindow();
}

void TMapViewEntries::FollowOffset(std::int32_t deltaY, std::int32_t deltaX) {
  if (view_) view_->SetOffset(deltaY, deltaX);
}

void TMapViewEntries::Refresh() {
  if (!view_) return;
  view_->ShowMaps(AvailableMaps(tool_.MapFolder, tool_.GetBaseMapType(), boxes_), -1);
  view_->SetOffset(tool_.DeltaY, tool_.DeltaX);
}

void TMapViewEntries::Close() {
  if (view_) view_->close();
}
