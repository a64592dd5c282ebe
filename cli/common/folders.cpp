#include "cli/common/folders.h"

#include <filesystem>
#include <system_error>

#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/os/utf8_path.h"

std::string FolderProblem(const std::string& path) {
  if (DirectoryExists(path)) return {};
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(Utf8Path(path), error);
  if (std::filesystem::exists(status)) return "not a folder";
  if (!error) error = std::make_error_code(std::errc::no_such_file_or_directory);
  return error.message();
}

void MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(Utf8Path(path), error);
  if (error) throw Exception("cannot create folder \"" + path + "\": " + error.message());
}
