#pragma once
// The map view window of tolvane: a drop-down of the maps to show, the picture (the map with
// the grid where the job would put it), and a status bar with the map point under the
// pointer and the zoom. It only binds: everything it shows comes from TMapView.

#include <QRect>
#include <QWidget>
#include <vector>

#include "gridtool/map_view/map_view.h"
#include "gridtool/ui/window_texts.h"
#include "platform/gui/handler_guard.h"

class QComboBox;
class QLabel;
class TStatusBar;

// The picture: paints the view's window surface and hands the mouse and keys to the view, each
// of them inside its handler guard.
class TMapPicture : public QWidget {
  Q_OBJECT

 public:
  TMapPicture(TMapView& view, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Runs a handler of the view; an error names the map the view was loading when its text does not.
  template <typename Handler>
  void Guarded(Handler&& handler);

  TMapView& view_;
  THandlerGuard guard_;
};

class TMapViewForm : public QWidget, public TMapViewWindow {
  Q_OBJECT

 public:
  // A window of its own, owned by no other: it stays usable while the offset dialog is open.
  TMapViewForm();
  ~TMapViewForm() override;

  TMapView& View() { return view_; }

  // Opens beside these windows' frames (the main window, and the offset dialog when the view
  // opens from it) where their screen has room, as PlaceMapViewWindow puts it; call before the first
  // show. Nothing of it is kept for the next start.
  void PlaceBeside(const std::vector<QRect>& frames);

  // Offers the maps and shows the one at `preferred` (-1: keep the one shown), reporting a
  // map that cannot be read in a message box.
  void ShowMaps(std::vector<TMapChoice> maps, int preferred);
  // The offset the grid follows.
  void SetOffset(std::int32_t deltaY, std::int32_t deltaX);

  // TMapViewWindow
  void ShowMapList(const std::vector<std::string>& texts, int current) override;
  void ShowPointText(const std::string& text) override;
  void ShowZoomText(const std::string& text) override;
  void ShowOffsetText(const std::string& text) override;
  void Invalidate() override;

  QComboBox* MapCBox = nullptr;
  QLabel* OffsetLB = nullptr;
  TMapPicture* Picture = nullptr;
  TStatusBar* StsBar = nullptr;

 private:
  void MapCBoxSelect(int index);
  // Runs a handler of the view; an error names the map the view was loading when its text does not.
  template <typename Handler>
  void Guarded(Handler&& handler);

  THandlerGuard guard_;
  TMapView view_{*this};
};
