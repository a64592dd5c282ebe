#include "gridtool/ui/browse_folder.h"

bool TBrowseFolder::Execute() {
  Folder.clear();
  return picker_(Title, InitialFolder, Folder);
}

bool TBrowseFolder::Choose(const std::string& initialFolder, std::string& chosen) {
  InitialFolder = initialFolder;
  if (!Execute()) return false;
  chosen = Folder;
  return true;
}
