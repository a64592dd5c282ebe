#include "mapfiles/dropped_folder.h"

#include <algorithm>
#include <cctype>

#include "platform/os/file_system.h"

bool IsMapFileName(const std::string& path) {
  std::string name = path.substr(NameStart(path));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return name.size() >= 7 && name.starts_with("MAP") && name.ends_with(".BMP");
}

std::optional<std::string> DroppedMapFolder(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    if (DirectoryExists(path)) return AbsolutePath(path);
    if (IsMapFileName(path) && FileExists(path)) {
      // The folder part keeps its separator, so that a file at the root gives the root.
      return AbsolutePath(path.substr(0, NameStart(path)));
    }
  }
  return std::nullopt;
}
