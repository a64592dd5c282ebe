#include "gridtool/ui/win32/browse_folder.h"

#include "platform/win32/folder_browser.h"

bool TBrowseFolder::Execute() {
  Folder.clear();
  return BrowseForFolder(owner_, Title, InitialFolder, Folder);
}

bool TBrowseFolder::Choose(const std::string& initialFolder, std::string& chosen) {
  InitialFolder = initialFolder;
  if (!Execute()) return false;
  chosen = Folder;
  return true;
}
