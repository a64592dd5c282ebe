#include "halfmap/half_map_names.h"

#include "platform/os/file_system.h"

std::string FolderWithSeparator(const std::string& folder) {
  if (folder.empty() || folder.back() == kPathDelim) return folder;
  return folder + kPathDelim;
}

std::string HalfMapSourceName(const std::string& folder, const std::string& letters) {
  return FolderWithSeparator(folder) + MapFileName(kMapSizeCodes[fcFeluccaTrammel], letters, kMapScaleParts[msFull]);
}

std::string HalfMapTargetName(const std::string& folder, const std::string& letters) {
  return FolderWithSeparator(folder) + MapFileName(kMapSizeCodes[fcFeluccaTrammel], letters, kMapScaleParts[msHalf]);
}
