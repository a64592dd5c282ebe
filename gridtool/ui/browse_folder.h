#pragma once
// The folder picker of the main window (TBrowseFolder), the same on both toolkits: the system's
// folder picker with a title and a folder to preselect; Folder holds the choice of the last
// Execute, or is empty.

#include <string>

#include "gridtool/window_logic/grid_view.h"
#include "platform/gui/folder_picker.h"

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
