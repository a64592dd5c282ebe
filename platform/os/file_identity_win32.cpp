#include <cstring>

#include "platform/os/extended_path.h"
#include "platform/os/file_identity.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"

TFileId FileIdOf(const std::string& path) {
  TFileId result;
  const HANDLE file = CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return result;
  FILE_ID_INFO info{};
  BY_HANDLE_FILE_INFORMATION older{};
  if (GetFileInformationByHandleEx(file, FileIdInfo, &info, sizeof info)) {
    result.volume = info.VolumeSerialNumber;
    static_assert(sizeof info.FileId == sizeof result.id);
    std::memcpy(result.id.data(), &info.FileId, sizeof result.id);
  } else if (GetFileInformationByHandle(file, &older)) {
    // Systems before Windows 8 (and Wine) give the 64-bit index only.
    result.volume = older.dwVolumeSerialNumber;
    const std::uint64_t index = (std::uint64_t{older.nFileIndexHigh} << 32) | older.nFileIndexLow;
    std::memcpy(result.id.data(), &index, sizeof index);
  }
  CloseHandle(file);
  return result;
}

bool SameFileIdentity(const std::string& first, const std::string& second) {
  return SameFileId(FileIdOf(first), FileIdOf(second));
}
