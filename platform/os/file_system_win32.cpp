// File-system operations on Windows: the wide (UTF-16) functions of the system, with the
// names converted from UTF-8 at each call.

#include <filesystem>

#include "platform/os/busy_files.h"
#include "platform/os/extended_path.h"
#include "platform/os/file_identity.h"
#include "platform/os/file_system.h"
#include "platform/os/system_error.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"

namespace {

// The attributes of what path stands for, links followed; INVALID_FILE_ATTRIBUTES when it
// does not exist (a dangling link among them).
DWORD FollowedAttributes(const std::string& path) {
  const std::wstring name = SystemPath(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return attributes;
  const HANDLE file =
      CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return INVALID_FILE_ATTRIBUTES;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info);
  CloseHandle(file);
  return known ? info.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = FollowedAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = FollowedAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool NameTaken(const std::string& path) {
  return !path.empty() && GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool DeleteFile(const std::string& path) {
  if (path.empty()) return false;
  const std::wstring name = SystemPath(path);
  return WhileBusy(path, [&] { return DeleteFileW(name.c_str()) != 0; });
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
  if (oldName.empty() || newName.empty()) return false;
  // Without MOVEFILE_REPLACE_EXISTING an existing newName makes it fail, as wanted.
  const std::wstring from = SystemPath(oldName), to = SystemPath(newName);
  return WhileBusy(oldName, [&] { return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0; });
}

bool ReplaceFile(const std::string& source, const std::string& target) {
  if (source.empty() || target.empty()) return false;
  const std::wstring from = SystemPath(source), to = SystemPath(target);
  return WhileBusy(target, [&] {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  });
}

bool CopyFile(const std::string& source, const std::string& target, bool failIfExists) {
  if (!FileExists(source)) return false;
  const std::wstring from = SystemPath(source), to = SystemPath(target);
  return WhileBusy(target, [&] { return CopyFileW(from.c_str(), to.c_str(), failIfExists) != 0; });
}

std::string ProgramFileName() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A program started from a long path may be named in the extended-length form.
    if (length < name.size()) return Utf8Text(WithoutExtendedPrefix(std::wstring_view(name.data(), length)));
    if (name.size() >= 32768) return {};  // longer than any path the system allows
    name.resize(name.size() * 2);
  }
}

std::vector<std::string> FolderEntryNames(const std::string& folder) {
  std::vector<std::string> names;
  const std::wstring pattern = JoinedPath(SystemPath(folder.empty() ? std::string(".") : folder), L"*");
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name(entry.cFileName);
    if (name != L"." && name != L"..") names.push_back(Utf8Text(name));
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return names;
}

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  const std::wstring name = WideText(path);
  const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return path;
  full.resize(written);
  // GetFullPathNameW resolves "." and ".." but keeps doubled and trailing separators.
  std::string text = Utf8Text(std::filesystem::path(full).lexically_normal().wstring());
  const std::size_t root = text.size() >= 3 && text[1] == ':' ? 3 : 1;  // "C:\" or "\"
  while (text.size() > root && IsPathDelimiter(text.back())) text.pop_back();
  return text;
}

bool SameFolder(const std::string& first, const std::string& second) {
  return DirectoryExists(first) && DirectoryExists(second) && SameFileIdentity(first, second);
}

std::int64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() || !GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return -1;
  return static_cast<std::int64_t>((std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
}

std::optional<std::string> FileStart(const std::string& path, std::size_t count) {
  if (FileSize(path) < 0) return std::nullopt;
  const HANDLE file =
      CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    DWORD read = 0;
    if (!ReadFile(file, bytes.data() + got, static_cast<DWORD>(count - got), &read, nullptr)) {
      CloseHandle(file);
      return std::nullopt;
    }
    if (read == 0) break;
    got += read;
  }
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

std::string MissingReason(const std::string& path) {
  if (path.empty()) return SystemErrorText(ERROR_PATH_NOT_FOUND);
  if (GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES) return {};
  return SystemErrorText(GetLastError());
}

std::string MakeFolders(const std::string& path) {
  const std::wstring full = SystemPath(path.empty() ? std::string(".") : path);
  // The folders to make, from the deepest up to the first that stands.
  std::vector<std::wstring> missing;
  for (std::wstring folder = full;;) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return SystemErrorText(ERROR_ALREADY_EXISTS);
      break;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return SystemErrorText(error);
    missing.push_back(folder);
    // Nothing above but the root (a drive or share that is not there): its own error says so.
    const std::size_t cut = folder.rfind(L'\\');
    if (cut == std::wstring::npos || cut + 1 <= RootLength(folder)) break;
    folder.resize(cut);
  }
  for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
    if (!CreateDirectoryW(folder->c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      return SystemErrorText(GetLastError());
  }
  return {};
}

std::string CommandLineFolder(const std::string& argument) {
  if (argument.empty() || argument.back() != '"') return argument;
  std::string folder = argument;
  while (!folder.empty() && folder.back() == '"') folder.pop_back();
  if (folder.empty()) return argument;  // nothing but quotes: let the folder's check say so
  if (!IsPathDelimiter(folder.back())) folder += kPathDelim;
  return folder;
}
