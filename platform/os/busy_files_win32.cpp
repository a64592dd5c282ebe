#include <algorithm>

#include "platform/os/busy_files.h"
#include "platform/os/extended_path.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"

bool HeldByAnotherProgram(unsigned long error, bool readOnly) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return true;
    case ERROR_ACCESS_DENIED:
      // Also what a file deleted but still held open answers until its last handle closes.
      return !readOnly;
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

namespace {

// Access to a read-only file or to a folder is denied for good, not for a moment.
bool AccessDeniedForGood(const std::string& file) {
  const DWORD attributes = GetFileAttributesW(SystemPath(file).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0;
}

}  // namespace

bool WhileBusy(const std::string& file, const std::function<bool()>& attempt) {
  for (int tried = 0;; ++tried) {
    if (attempt()) return true;
    const DWORD error = GetLastError();
    const auto pause = BusyRetryPause(tried);
    if (pause.count() == 0 || !HeldByAnotherProgram(error, error == ERROR_ACCESS_DENIED && AccessDeniedForGood(file))) {
      SetLastError(error);
      return false;
    }
    Sleep(static_cast<DWORD>(pause.count()));
  }
}
