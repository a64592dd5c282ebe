#include <algorithm>

#include "platform/os/busy_files.h"
#include "platform/os/extended_path.h"
#include "platform/os/windows_api.h"

TNameState NameStateOf(const std::string& file) {
  const DWORD attributes = GetFileAttributesW(SystemPath(file).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // Anything else (access denied: a file pending deletion) may be there for a moment.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? TNameState::Missing : TNameState::Present;
  }
  return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0 ? TNameState::ReadOnlyOrFolder
                                                                                  : TNameState::Present;
}

bool HeldByAnotherProgram(unsigned long error, TNameState name) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return true;
    case ERROR_ACCESS_DENIED:
      // Also what a file deleted but still held open answers until its last handle closes.
      return name == TNameState::Present;
    default: return false;
  }
}

std::chrono::milliseconds BusyRetryPause(int attempt) {
  constexpr int kFirst = 10, kLongest = 500, kTotal = 2000;
  int waited = 0, pause = kFirst;
  for (int i = 0; i < attempt; ++i) {
    waited += pause;
    pause = std::min(pause * 2, kLongest);
  }
  if (waited >= kTotal) return std::chrono::milliseconds(0);
  return std::chrono::milliseconds(std::min(pause, kTotal - waited));
}

bool IsReadOnlyFile(const std::string& file) {
  const DWORD attributes = GetFileAttributesW(SystemPath(file).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WhileBusy(const std::string& file, const std::function<bool()>& attempt) {
  for (int tried = 0;; ++tried) {
    if (attempt()) return true;
    const DWORD error = GetLastError();
    const auto pause = BusyRetryPause(tried);
    const TNameState name = error == ERROR_ACCESS_DENIED ? NameStateOf(file) : TNameState::Present;
    if (pause.count() == 0 || !HeldByAnotherProgram(error, name)) {
      SetLastError(error);
      return false;
    }
    Sleep(static_cast<DWORD>(pause.count()));
  }
}
