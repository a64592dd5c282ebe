// Windows has no small memory file system that a test could mount itself. Under Wine the
// runner of the tests (scripts/windows) mounts one where this machine allows, a small tmpfs,
// and names it in VARKEL_SMALL_DISK (a Windows path, "Z:\tmp\..."); each SmallFileSystem is a
// fresh folder on it, and a full disk there is the whole of it filled. Without one, never
// mounted. It cannot be made read-only from here.

#include <cstdlib>
#include <stdexcept>

#include "platform/os/file_system.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/test_support/small_file_system.h"

namespace testing_support {

namespace {

constexpr const wchar_t* kSmallDiskVariable = L"VARKEL_SMALL_DISK";

// The small file system that the runner gives, or empty.
std::string SmallDisk() {
  std::wstring value(32768, L'\0');
  const DWORD length = GetEnvironmentVariableW(kSmallDiskVariable, value.data(), static_cast<DWORD>(value.size()));
  if (length == 0 || length >= value.size()) return {};
  const std::string folder = Utf8Text(std::wstring_view(value.data(), length));
  return DirectoryExists(folder) ? folder : std::string();
}

TempFolder FolderOn(const std::string& disk) { return disk.empty() ? TempFolder() : TempFolder(disk); }

}  // namespace

SmallFileSystem::SmallFileSystem(std::int64_t bytes) : folder_(FolderOn(SmallDisk())) {
  if (SmallDisk().empty()) {
    reason_ = "no small file system: VARKEL_SMALL_DISK names none (scripts/windows mounts one where it may)";
    return;
  }
  if (FreeBytes() < bytes) {
    reason_ = "the small file system in VARKEL_SMALL_DISK has less room than " + std::to_string(bytes) + " bytes";
    return;
  }
  mounted_ = true;
}

SmallFileSystem::~SmallFileSystem() = default;

bool SmallFileSystem::MakeReadOnly() { return false; }

std::int64_t SmallFileSystem::FreeBytes() const {
  ULARGE_INTEGER free{};
  if (!GetDiskFreeSpaceExW(WideText(Path()).c_str(), &free, nullptr, nullptr))
    throw std::runtime_error("GetDiskFreeSpaceExW failed");
  return static_cast<std::int64_t>(free.QuadPart);
}

void SmallFileSystem::FillLeaving(std::int64_t bytesLeft) {
  const std::int64_t fill = FreeBytes() - bytesLeft;
  if (fill > 0) WriteBytes(File("filler"), Bytes(static_cast<std::size_t>(fill), 0xAA));
}

}  // namespace testing_support
