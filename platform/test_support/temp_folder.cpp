#include "platform/test_support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"

namespace fs = std::filesystem;

namespace testing_support {

namespace {

// Names are UTF-8 here as everywhere in the programs; std::filesystem takes them as such only
// from char8_t (plain char means the system's code page on Windows).
fs::path PathOf(const std::string& utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace

TempFolder::TempFolder() : TempFolder(Utf8Of(fs::temp_directory_path())) {}

TempFolder::TempFolder(const std::string& parent) {
  static std::random_device source;
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "varkel-test-";
    for (int i = 0; i < 8; ++i) name += kLetters[pick(source)];
    const fs::path candidate = PathOf(parent) / name;
    std::error_code error;
    if (fs::create_directory(candidate, error)) {
      path_ = Utf8Of(candidate);
      return;
    }
    if (error) throw std::runtime_error("cannot make a temporary folder: " + error.message());
  }
  throw std::runtime_error("cannot make a temporary folder: every name taken");
}

TempFolder::~TempFolder() {
  std::error_code error;
  const fs::path path = PathOf(path_);
  // Folders made read-only by a test are opened up again so that everything can go.
  for (auto it = fs::recursive_directory_iterator(path, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (it->is_directory(error)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(path, error);
}

std::string TempFolder::File(const std::string& name) const { return path_ + kPathDelim + name; }

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(PathOf(path))) {
    std::string name = Utf8Of(entry.path().filename());
    if (name != kLockFileName) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

FolderFiles FilesOf(const std::string& folder) {
  FolderFiles files;
  for (const std::string& name : ListFolder(folder)) files[name] = ReadBytes(folder + "/" + name);
  return files;
}

}  // namespace testing_support
