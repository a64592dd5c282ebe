#include "halfmap/half_map_names.h"

#include "platform/os/file_system.h"

std::string FolderWithSeparator(const std::string& folder) {
  if (folder.empty() || folder.back() == PathDelim) return folder;
  return folder + PathDelim;
}

std::string HalfMapSourceName(const std::string& folder, const std::string& letters) {
  return FolderWithSeparator(folder) + MapFileName(MapSizeCodes[fcFeluccaTrammel], letters, MapScaleParts[msFull]);
}

std::string HalfMapTargetName(const std::string& folder, const std::string& letters) {
  return FolderWithSeparator(folder) + MapFileName(MapSizeCodes[fcFeluccaTrammel], letters, MapScaleParts[msHalf]);
}
