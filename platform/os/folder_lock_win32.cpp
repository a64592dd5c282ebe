// The folder lock on Windows: two locks, each refusing a second run that the other may miss.
//
// A hidden lock file in the folder, opened without sharing and deleted when closed: it is what
// every way to the folder meets, whatever the spelling (C:\Maps, \\localhost\Maps, a mapped
// drive, a mount point) and from whichever computer (a file server enforces the sharing for
// every client). The system closes it, and so deletes it, when the process dies; a server does
// it once the client's connection closes. Only while it is held may a run take what it finds
// in the folder for leftovers (Held()).
//
// A named event beside it, whose name is made from the folder's final path (its volume's
// GUID name, then the path, in upper case, since names are compared without case), in the
// Global namespace so that every session of this computer sees it: whoever creates it holds
// the folder, and a second create finds it there (ERROR_ALREADY_EXISTS), in this process or
// another. It needs nothing in the folder, so it also keeps a second run out where the lock
// file cannot be made (a folder this user may only read), and the system deletes it with its
// last handle.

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

HANDLE OpenLockFile(const std::string& folder, DWORD& refusal) {
  const HANDLE file = CreateFileW(JoinedPath(SystemPath(folder), WideText(kLockFileName)).c_str(),
                                  GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  refusal = file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  return file;
}

}  // namespace

bool LockFileRefusalIsAnotherRun(unsigned long error) { return error == ERROR_SHARING_VIOLATION; }

TFolderLock::TFolderLock(const std::string& folder) : folder_(folder.empty() ? "." : folder) {
  const std::wstring name = SystemPath(folder_);
  const HANDLE opened =
      CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED) return;  // a folder that may not be read cannot be locked; the run goes on
    throw EFOpenError("Cannot open folder \"" + FolderForMessages(folder_) + "\". " + SystemErrorText(error));
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool isFolder = GetFileInformationByHandle(opened, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  std::wstring path = FinalPath(opened);
  CloseHandle(opened);
  if (!isFolder)
    throw EFOpenError("Cannot open folder \"" + FolderForMessages(folder_) + "\". " + SystemErrorText(ERROR_DIRECTORY));
  // A folder the system cannot name finally (Wine, past 260 characters): its full path, which
  // is one spelling of it among others; the lock file covers the rest.
  if (path.empty()) path = name;

  const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, LockName(UpperCase(path)).c_str());
  const DWORD eventError = GetLastError();
  if (event != nullptr && eventError == ERROR_ALREADY_EXISTS) {
    CloseHandle(event);
    throw EFolderInUse(FolderInUseMessage(folder_));
  }
  // An event of that name that this process may not open is another user's run.
  if (event == nullptr && eventError == ERROR_ACCESS_DENIED) throw EFolderInUse(FolderInUseMessage(folder_));
  if (event != nullptr) handle_ = reinterpret_cast<std::intptr_t>(event);  // else: no event, the lock file alone

  DWORD refusal = 0;
  const HANDLE file = OpenLockFile(folder_, refusal);
  if (file != INVALID_HANDLE_VALUE) {
    lockFile_ = reinterpret_cast<std::intptr_t>(file);
    held_ = true;
    return;
  }
  if (LockFileRefusalIsAnotherRun(refusal)) {
    if (event != nullptr) CloseHandle(event);
    handle_ = -1;
    throw EFolderInUse(FolderInUseMessage(folder_));
  }
  // No lock file here (a folder or share this user may only read): the event alone keeps this
  // computer's runs on this spelling out, and nothing found in the folder is a leftover.
}

TFolderLock::~TFolderLock() {
  if (lockFile_ != -1) CloseHandle(reinterpret_cast<HANDLE>(lockFile_));
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
