#pragma once
// Test helpers: a temporary folder removed with everything in it, and whole-file byte I/O.
// Names are UTF-8.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

class TempFolder {
 public:
  TempFolder();
  // Made in parent instead of the system's temporary folder.
  explicit TempFolder(const std::string& parent);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Full name of a file in the folder.
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
// Names of the entries of a folder, sorted; without the lock file of a run that holds the folder
// (Windows, folder_lock.h), which belongs to that run and not to what any run writes there.
std::vector<std::string> ListFolder(const std::string& path);
// Every file of a folder with its bytes, by name: a folder before and after a run, compared whole.
using FolderFiles = std::map<std::string, Bytes>;
FolderFiles FilesOf(const std::string& folder);

}  // namespace testing_support
