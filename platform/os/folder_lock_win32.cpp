// The folder lock on Windows: a named event whose name is made from the folder's full path as
// the system resolves it (the volume, then the path, in upper case, since names are compared
// without case), in the Global namespace so that every session of the machine sees it. Whoever
// creates the event holds the folder; a second create finds it there (ERROR_ALREADY_EXISTS), in
// this process or another. It needs no file in the folder, and the system deletes it with the
// last handle, so a process that dies releases it. A named event is seen by this computer
// only: on a network share the run also holds a hidden lock file in the folder, opened without
// sharing and deleted when closed, which the file server enforces for every computer and
// deletes when the process dies (its connection closes).

#include <cstdint>
#include <cstdio>

#include "platform/os/extended_path.h"
#include "platform/os/folder_lock.h"
#include "platform/os/system_error.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"

namespace {

// The path of an open folder as the system knows it: its volume's GUID name where there is one
// (the same for every drive letter, mapped drive or mount point that leads there), else the
// path with its drive or network share.
std::wstring FinalPath(HANDLE folder) {
  for (const DWORD volumeName : {DWORD{VOLUME_NAME_GUID}, DWORD{VOLUME_NAME_DOS}}) {
    std::wstring path = FinalPathOf(folder, FILE_NAME_NORMALIZED | volumeName);
    if (!path.empty()) return path;
  }
  return {};
}

std::wstring UpperCase(const std::wstring& text) {
  std::wstring upper(text.size(), L'\0');
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.c_str(), static_cast<int>(text.size()),
                                   upper.data(), static_cast<int>(upper.size()), nullptr, nullptr, 0);
  return length == static_cast<int>(text.size()) ? upper : text;
}

// Two 64-bit FNV-1a hashes of the path (object names are limited to MAX_PATH characters).
std::wstring LockName(const std::wstring& path) {
  std::uint64_t first = 0xcbf29ce484222325u, second = 0x84222325cbf29ce4u;
  for (const wchar_t c : path) {
    for (const unsigned byte : {static_cast<unsigned>(c) & 0xFFu, static_cast<unsigned>(c) >> 8}) {
      first = (first ^ byte) * 0x100000001b3u;
      second = (second ^ (byte ^ 0x5Au)) * 0x100000001b3u;
    }
  }
  wchar_t digits[33];
  std::swprintf(digits, 33, L"%016llx%016llx", static_cast<unsigned long long>(first),
                static_cast<unsigned long long>(second));
  return std::wstring(L"Global\\VarkelFolderLock.") + digits;
}

// The lock file on a share: hidden, opened by one process at a time, gone when closed.
constexpr wchar_t kServerLockName[] = L"\\~varkel-run.lock";

HANDLE OpenServerLock(const std::wstring& folderPath, DWORD& refusal) {
  const HANDLE file = CreateFileW((folderPath + kServerLockName).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  refusal = file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  return file;
}

}  // namespace

bool ServerLockRefusalIsAnotherRun(unsigned long error) { return error == ERROR_SHARING_VIOLATION; }

bool IsNetworkFinalPath(const std::wstring& path) { return path.rfind(L"\\\\?\\UNC\\", 0) == 0; }

TFolderLock::TFolderLock(const std::string& folder) : folder_(folder.empty() ? "." : folder) {
  const HANDLE opened = CreateFileW(SystemPath(folder_).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED) return;  // a folder that may not be read cannot be locked; the run goes on
    throw EFOpenError("Cannot open folder \"" + FolderForMessages(folder_) + "\". " + SystemErrorText(error));
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool isFolder = GetFileInformationByHandle(opened, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  const std::wstring path = FinalPath(opened);
  CloseHandle(opened);
  if (!isFolder)
    throw EFOpenError("Cannot open folder \"" + FolderForMessages(folder_) + "\". " + SystemErrorText(ERROR_DIRECTORY));
  if (path.empty()) return;  // a folder the system cannot name: the run goes on without a lock

  const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, LockName(UpperCase(path)).c_str());
  const DWORD error = GetLastError();
  if (event != nullptr && error != ERROR_ALREADY_EXISTS) {
    handle_ = reinterpret_cast<std::intptr_t>(event);
    if (!IsNetworkFinalPath(path)) {
      held_ = true;
      return;
    }
    DWORD refusal = 0;
    const HANDLE file = OpenServerLock(path, refusal);
    if (file != INVALID_HANDLE_VALUE) {
      serverFile_ = reinterpret_cast<std::intptr_t>(file);
      held_ = true;
      return;
    }
    if (ServerLockRefusalIsAnotherRun(refusal)) {
      CloseHandle(event);
      handle_ = -1;
      throw EFolderInUse(FolderInUseMessage(folder_));
    }
    return;  // a share without such a file: the run goes on without a lock
  }
  if (event != nullptr) CloseHandle(event);
  // An event of that name that this process may not open is another user's run.
  if (event != nullptr || error == ERROR_ACCESS_DENIED) throw EFolderInUse(FolderInUseMessage(folder_));
  // Any other refusal: the run goes on without a lock.
}

TFolderLock::~TFolderLock() {
  if (serverFile_ != -1) CloseHandle(reinterpret_cast<HANDLE>(serverFile_));
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
