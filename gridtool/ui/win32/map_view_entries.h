#pragma once
// The ways from tolvane's main window into the map view on Windows: a tick box's menu and a
// double-click on it (the view shows that map), the offset dialog's button (the first ticked
// map); and how the open view follows the main window: the maps it finds and the offset, or
// the offset dialog's while that is open.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "gridtool/ui/win32/map_view_form.h"
#include "gridtool/window_logic/grid_tool.h"
#include "platform/gui/handler_guard.h"

class TMapViewEntries {
 public:
  // guard: the main window's, for the view's opening.
  TMapViewEntries(TGridTool& tool, TMapBoxes& boxes, const THandlerGuard& guard)
      : tool_(tool), boxes_(boxes), guard_(guard) {}
  TMapViewEntries(const TMapViewEntries&) = delete;
  TMapViewEntries& operator=(const TMapViewEntries&) = delete;
  ~TMapViewEntries();

  // The main window: the owner of the boxes' menu, and a frame the view opens beside.
  void SetMainWindow(HWND window) { mainWindow_ = window; }
  // A map's tick box: its menu and a double-click on it open the view on its map.
  void WatchBox(HWND box, TFacet facet, TMapScale scale);
  // WM_CONTEXTMENU as it reached the main window (`clicked` is the control clicked, `at` the
  // pointer on the screen, or -1 from the keyboard). False when it is not a tick box's.
  bool ShowBoxMenu(HWND clicked, LPARAM at);

  // The offset dialog's map button: the view opens on the first ticked map (an open one keeps
  // its map), beside the dialog and the main window, and follows the dialog's offset.
  void OpenFromDialog(HWND dialog, std::int32_t deltaY, std::int32_t deltaX);
  // The offset dialog's offset, after each of its buttons.
  void FollowOffset(std::int32_t deltaY, std::int32_t deltaX);
  // The open view takes the maps available now, and the main window's offset.
  void Refresh();
  // The main window closes, and the view with it.
  void Close();
  // The open view, or null.
  TMapViewForm* View() const;

 private:
  struct TBox {
    HWND window;
    TFacet facet;
    TMapScale scale;
  };
  static LRESULT CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR data);
  const TBox* BoxOf(HWND window) const;
  // Opens the view (or brings it forward) showing the map of that group and scale, or the first
  // ticked one; it follows the offset given. A view that opens goes beside the main window and
  // the dialog it is opened from (null from a tick box).
  void Open(std::optional<std::pair<TFacet, TMapScale>> map, std::int32_t deltaY, std::int32_t deltaX,
            HWND dialog = nullptr);

  TGridTool& tool_;
  TMapBoxes& boxes_;
  const THandlerGuard& guard_;
  HWND mainWindow_ = nullptr;
  std::vector<TBox> watched_;
  // The tick box whose double-click waits for its last release.
  HWND doubleClicked_ = nullptr;
  std::unique_ptr<TMapViewForm> view_;
};
