#include "platform/streams/temp_names.h"

#include <random>
#include <set>

#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/streams/file_steps.h"

namespace {

constexpr const char* kTempSuffix = ".tmp";
constexpr std::size_t kTagLength = 6;
constexpr const char kTagLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsTagLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::string FileNamePart(const std::string& path) {
  std::size_t start = path.size();
  while (start > 0 && !IsPathDelimiter(path[start - 1]) && !IsDriveDelimiter(path[start - 1])) --start;
  return path.substr(start);
}

}  // namespace

std::string UniqueTempName(const std::string& path) {
  static std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kTagLetters - 2);
  std::string name = path + ".";
  for (std::size_t i = 0; i < kTagLength; ++i) name += kTagLetters[pick(source)];
  return name + kTempSuffix;
}

bool IsTempNameOf(const std::string& entry, const std::string& fileName) {
  const std::string suffix = kTempSuffix;
  if (entry.size() < fileName.size() + suffix.size() || entry.compare(0, fileName.size(), fileName) != 0 ||
      entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  const std::string middle = entry.substr(fileName.size(), entry.size() - fileName.size() - suffix.size());
  if (middle.empty()) return true;  // the fixed name of older versions
  if (middle.size() != kTagLength + 1 || middle[0] != '.') return false;
  for (std::size_t i = 1; i < middle.size(); ++i)
    if (!IsTagLetter(middle[i])) return false;
  return true;
}

void RemoveLeftoverTempFiles(const TFolderLock& lock, const std::vector<std::string>& files) {
  if (!lock.Held()) return;
  std::set<std::string> names;
  for (const std::string& file : files)
    if (!file.empty()) names.insert(FileNamePart(file));
  std::string folder = lock.Folder();
  if (!folder.empty() && !IsPathDelimiter(folder.back())) folder += PathDelim;
  std::vector<std::string> leftovers;
  for (const std::string& entry : FolderEntryNames(lock.Folder())) {
    if (entry.size() <= 4 || entry.compare(entry.size() - 4, 4, kTempSuffix) != 0) continue;
    for (const std::string& name : names) {
      if (IsTempNameOf(entry, name)) {
        leftovers.push_back(folder + entry);
        break;
      }
    }
  }
  for (const std::string& leftover : leftovers) {
    FileStep("remove leftover");
    DeleteFile(leftover);
  }
}
