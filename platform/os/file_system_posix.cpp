#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/os/file_system.h"
#include "platform/os/system_error.h"

namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

bool DirectoryExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool NameTaken(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

bool DeleteFile(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
  if (oldName.empty() || newName.empty()) return false;
  if (::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without RENAME_NOREPLACE: a hard link fails on an existing name, as wanted.
  if (::link(oldName.c_str(), newName.c_str()) == 0) return ::unlink(oldName.c_str()) == 0;
  if (errno == EEXIST) return false;
  struct stat info {};
  if (::lstat(newName.c_str(), &info) == 0) return false;
  return ::rename(oldName.c_str(), newName.c_str()) == 0;
}

bool ReplaceFile(const std::string& source, const std::string& target) {
  if (source.empty() || target.empty()) return false;
  return ::rename(source.c_str(), target.c_str()) == 0;
}

bool CopyFile(const std::string& source, const std::string& target, bool failIfExists) {
  std::error_code error;
  if (!FileExists(source)) return false;
  const auto options = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
  return fs::copy_file(source, target, options, error) && !error;
}

std::string ProgramFileName() {
  std::error_code error;
  const fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) absolute = path;
  std::string text = absolute.lexically_normal().string();
  while (text.size() > 1 && text.back() == kPathDelim) text.pop_back();
  return text;
}

bool SameFolder(const std::string& first, const std::string& second) {
  std::error_code error;
  return DirectoryExists(first) && DirectoryExists(second) && fs::equivalent(first, second, error) && !error;
}

std::vector<std::string> FolderEntryNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); it.increment(error))
    names.push_back(it->path().filename().string());
  return names;
}

std::int64_t FileSize(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

std::optional<std::string> FileStart(const std::string& path, std::size_t count) {
  if (FileSize(path) < 0) return std::nullopt;
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::read(file, bytes.data() + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(file);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(file);
  bytes.resize(got);
  return bytes;
}

std::string MissingReason(const std::string& path) {
  struct stat info {};
  if (path.empty()) return SystemErrorText(ENOENT);
  return ::stat(path.c_str(), &info) == 0 ? std::string() : SystemErrorText(static_cast<unsigned long>(errno));
}

std::string MakeFolders(const std::string& path) {
  std::error_code error;
  fs::create_directories(path.empty() ? std::string(".") : path, error);
  return error ? SystemErrorText(static_cast<unsigned long>(error.value())) : std::string();
}

// A POSIX name may hold any character but '/' and NUL: nothing to mend.
std::string CommandLineFolder(const std::string& argument) { return argument; }
