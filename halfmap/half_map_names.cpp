#include "halfmap/half_map_names.h"

#include "platform/os/file_system.h"

namespace {

constexpr const char* kSizeCodePart = "MAP29361206-";

}  // namespace

std::string FolderWithSeparator(const std::string& folder) {
  if (folder.empty() || folder.back() == PathDelim) return folder;
  return folder + PathDelim;
}

std::string HalfMapSourceName(const std::string& folder, const std::string& letters) {
  return FolderWithSeparator(folder) + kSizeCodePart + letters + "1.BMP";
}

std::string HalfMapTargetName(const std::string& folder, const std::string& letters) {
  return FolderWithSeparator(folder) + kSizeCodePart + letters + "2.BMP";
}

std::string ProgramFolder() {
  const std::string program = ProgramFileName();
  const auto cut = program.rfind(PathDelim);
  if (cut == std::string::npos) return std::string();
  return program.substr(0, cut + 1);
}
