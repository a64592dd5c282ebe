#pragma once
// The folder picker: the system's folder dialog with a title and a folder to
// preselect; Folder holds the choice of the last Execute, or is empty.

#include <string>

#include "gridtool/window_logic/grid_view.h"

class QWidget;

class TBrowseFolder : public TFolderChooser {
 public:
  // The owner's window becomes the parent of the dialog.
  explicit TBrowseFolder(QWidget* owner) : owner_(owner) {}

  // True when the user chose a folder (then in Folder); false when cancelled.
  bool Execute();
  // The Folder action's view of the picker: preselects the given folder.
  bool Choose(const std::string& initialFolder, std::string& chosen) override;

  std::string Title;
  std::string InitialFolder;
  std::string Folder;

 private:
  QWidget* owner_;
};
