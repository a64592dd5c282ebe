#pragma once
// The folder picker of the main window: the system's folder browser with a title and a folder
// to preselect; Folder holds the choice of the last Execute, or is empty.

#include <string>

#include "gridtool/window_logic/grid_view.h"
#include "platform/os/windows_api.h"

class TBrowseFolder : public TFolderChooser {
 public:
  // The owner's window becomes the owner of the browser.
  void SetOwner(HWND owner) { owner_ = owner; }

  // True when the user chose a folder (then in Folder); false when cancelled.
  bool Execute();
  // The Folder action's view of the picker: preselects the given folder.
  bool Choose(const std::string& initialFolder, std::string& chosen) override;

  std::string Title;
  std::string InitialFolder;
  std::string Folder;

 private:
  HWND owner_ = nullptr;
};
