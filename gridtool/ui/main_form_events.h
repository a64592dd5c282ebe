#pragma once
// What tolvane's main window does on each of its events, the same on both toolkits: each window
// binds its controls and events to these. Every event runs the grid tool's handler (TGridTool)
// inside the window's handler guard, where an error of a run names the file the run was at; then
// the open map view follows the maps and the offset as they stand (mapViewFollows). A close asked
// for during a run waits until the run has returned.

#include <functional>
#include <string>
#include <vector>

#include "gridtool/window_logic/grid_tool.h"
#include "platform/gui/handler_guard.h"

class TMainFormEvents {
 public:
  TMainFormEvents(TGridTool& tool, const THandlerGuard& guard, std::function<void()> mapViewFollows)
      : tool_(tool), guard_(guard), mapViewFollows_(std::move(mapViewFollows)) {}

  void FormShow();
  void BaseCBoxSelect();
  void CBClick();
  void OpenFolderActExecute(TFolderChooser& chooser);
  // A run. True when a close was asked for during it: the window closes now.
  bool MakeActExecute();
  void CancelActExecute();
  // OK keeps the dialog's offset, Cancel the one before: the map view follows what stands then.
  void OptActExecute(TOffsetDialog& dialog);
  // Whether names dragged over the window would be taken.
  bool AcceptsDroppedFiles(const std::vector<std::string>& paths) const;
  // Names dropped onto the window: true when they chose the map folder.
  bool FormDropFiles(const std::vector<std::string>& paths);
  // A close asked for (the close box, Quit, the system): true when the window closes now; false
  // during a run, which stops after its row, and MakeActExecute tells when it may close.
  bool FormCloseQuery();

 private:
  TGridTool& tool_;
  const THandlerGuard& guard_;
  std::function<void()> mapViewFollows_;
  bool closeAfterRun_ = false;
};
