#include "cli/common/folders.h"

#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"

std::string FolderProblem(const std::string& path) {
  if (DirectoryExists(path)) return {};
  const std::string reason = MissingReason(path);
  return reason.empty() ? "not a folder" : reason;
}

void MakeFolder(const std::string& path) {
  const std::string reason = MakeFolders(path);
  if (!reason.empty()) throw Exception("cannot create folder \"" + path + "\": " + reason);
}
