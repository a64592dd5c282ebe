#pragma once
// The folder picker of the main window (TBrowseFolder), the same on both toolkits: the system's
// folder picker with a title and a folder to preselect; Folder holds the choice of the last
// Execute, or is empty.

#include <functional>
#include <string>

#include "gridtool/window_logic/grid_view.h"

// The system's folder picker as a toolkit shows it over its window (platform/qt/folder_dialog.h,
// platform/win32/folder_browser.h): true with the chosen folder, false when cancelled.
using TFolderPicker =
    std::function<bool(const std::string& title, const std::string& initialFolder, std::string& chosen)>;

class TBrowseFolder : public TFolderChooser {
 public:
  explicit TBrowseFolder(TFolderPicker picker) : picker_(std::move(picker)) {}

  // True when the user chose a folder (then in Folder); false when cancelled.
  bool Execute();
  // The Folder action's view of the picker: preselects the given folder.
  bool Choose(const std::string& initialFolder, std::string& chosen) override;

  std::string Title;
  std::string InitialFolder;
  std::string Folder;

 private:
  TFolderPicker picker_;
};
