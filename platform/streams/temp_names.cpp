#include "platform/streams/temp_names.h"

#include <random>
#include <set>

#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/streams/file_steps.h"

namespace {

constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kReplacedSuffix = ".replaced.tmp";
constexpr std::size_t kTagLength = 6;
constexpr const char kTagLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsTagLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::string FileNamePart(const std::string& path) {
  std::size_t start = path.size();
  while (start > 0 && !IsPathDelimiter(path[start - 1]) && !IsDriveDelimiter(path[start - 1])) --start;
  return path.substr(start);
}

std::string Tagged(const std::string& path, const char* suffix) {
  static std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kTagLetters - 2);
  std::string name = path + ".";
  for (std::size_t i = 0; i < kTagLength; ++i) name += kTagLetters[pick(source)];
  return name + suffix;
}

// True when entry is fileName + "." + 6 letters or digits + suffix, or (fixedToo) fileName +
// suffix.
bool IsTaggedNameOf(const std::string& entry, const std::string& fileName, const std::string& suffix, bool fixedToo) {
  if (entry.size() < fileName.size() + suffix.size() || entry.compare(0, fileName.size(), fileName) != 0 ||
      entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  const std::string middle = entry.substr(fileName.size(), entry.size() - fileName.size() - suffix.size());
  if (middle.empty()) return fixedToo;  // the fixed name of older versions
  if (middle.size() != kTagLength + 1 || middle[0] != '.') return false;
  for (std::size_t i = 1; i < middle.size(); ++i)
    if (!IsTagLetter(middle[i])) return false;
  return true;
}

}  // namespace

std::string UniqueTempName(const std::string& path) { return Tagged(path, kTempSuffix); }

bool IsTempNameOf(const std::string& entry, const std::string& fileName) {
  return IsTaggedNameOf(entry, fileName, kTempSuffix, true) || IsReplacedNameOf(entry, fileName);
}

std::string UniqueReplacedName(const std::string& path) { return Tagged(path, kReplacedSuffix); }

bool IsReplacedNameOf(const std::string& entry, const std::string& fileName) {
  return IsTaggedNameOf(entry, fileName, kReplacedSuffix, false);
}

void RemoveLeftoverTempFiles(const TFolderLock& lock, const std::vector<std::string>& files) {
  if (!lock.Held()) return;
  std::set<std::string> names;
  for (const std::string& file : files)
    if (!file.empty()) names.insert(FileNamePart(file));
  std::string folder = lock.Folder();
  if (!folder.empty() && !IsPathDelimiter(folder.back())) folder += kPathDelim;
  std::vector<std::string> leftovers;
  for (const std::string& entry : FolderEntryNames(lock.Folder())) {
    for (const std::string& name : names) {
      if (IsReplacedNameOf(entry, name)) {
        // The old file of a replace cut short: back under its name where that is empty, else
        // (the new file has it) a leftover. One that cannot be moved back stays as it is.
        if (NameTaken(folder + name)) {
          leftovers.push_back(folder + entry);
        } else {
          FileStep("restore replaced");
          RenameFile(folder + entry, folder + name);
        }
        break;
      }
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
