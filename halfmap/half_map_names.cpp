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

std::string ProgramFolder() {
  const std::string program = ProgramFileName();
  const auto cut = program.rfind(PathDelim);
  if (cut == std::string::npos) return std::string();
  return program.substr(0, cut + 1);
}
