#pragma once
// The ways from tolvane's main window into the map view: a tick box's menu and a double-click on
// it (the view shows that map), the offset dialog's button (the first ticked map); and how the
// open view follows the main window: the maps it finds and the offset, or the offset dialog's
// while that is open.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <utility>

#include "gridtool/ui/qt/map_view_form.h"
#include "gridtool/window_logic/grid_tool.h"
#include "platform/gui/handler_guard.h"

class QAction;
class QCheckBox;
class QWidget;

class TMapViewEntries : public QObject {
  Q_OBJECT

 public:
  // mainWindow: a frame the view opens beside; guard: the main window's, for the view's opening.
  TMapViewEntries(TGridTool& tool, TMapBoxes& boxes, QWidget& mainWindow, const THandlerGuard& guard)
      : tool_(tool), boxes_(boxes), mainWindow_(mainWindow), guard_(guard) {}
  // Closes the view, which is a window of its own.
  ~TMapViewEntries() override;

  // A map's tick box: its menu and a double-click on it open the view on its map.
  void WatchBox(QCheckBox* box, TFacet facet, TMapScale scale);
  // The menu item of a watched box that opens the view on its map.
  static QAction* BoxViewAction(const QCheckBox* box);

  // The offset dialog's map button: the view opens on the first ticked map (an open one keeps
  // its map), beside the dialog and the main window, and follows the dialog's offset.
  void OpenFromDialog(const QWidget& dialog, std::int32_t deltaY, std::int32_t deltaX);
  // The offset dialog's offset, after each of its buttons.
  void FollowOffset(std::int32_t deltaY, std::int32_t deltaX);
  // The open view takes the maps available now, and the main window's offset.
  void Refresh();
  // The main window closes, and the view with it.
  void Close();
  // The open view, or null.
  TMapViewForm* View() const { return view_; }

 protected:
  // A double-click on a watched box.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Opens the view (or brings it forward) showing the map of that group and scale, or the first
  // ticked one; it follows the offset given. A view that opens goes beside the main window and
  // the dialog it is opened from (null from a tick box).
  void Open(std::optional<std::pair<TFacet, TMapScale>> map, std::int32_t deltaY, std::int32_t deltaX,
            const QWidget* dialog = nullptr);

  TGridTool& tool_;
  TMapBoxes& boxes_;
  QWidget& mainWindow_;
  const THandlerGuard& guard_;
  // A window of its own (so the offset dialog does not block it), deleted when it closes.
  QPointer<TMapViewForm> view_;
  // The tick box whose double-click waits for its last release.
  QPointer<QCheckBox> doubleClicked_;
};
