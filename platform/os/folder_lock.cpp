#include "platform/os/folder_lock.h"

#include "platform/os/file_system.h"

std::string FolderForMessages(const std::string& folder) {
  std::string shown = folder;
  // A trailing separator goes, unless it is all there is of a root ("/", "C:\").
  if (shown.size() > 1 && IsPathDelimiter(shown.back()) && !IsDriveDelimiter(shown[shown.size() - 2])) shown.pop_back();
  return shown;
}

std::string FolderInUseMessage(const std::string& folder) {
  return "Another run is working in the folder \"" + FolderForMessages(folder) + "\"; try again when it has finished.";
}
