#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/test_support/small_file_system.h"

namespace testing_support {

namespace {

// Mounts made from here on stay inside this process: none outlives it, even after a crash.
bool EnterPrivateMountNamespace(std::string& reason) {
  static int error = [] {
    if (::unshare(CLONE_NEWNS) != 0) return errno;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
    return 0;
  }();
  if (error != 0) reason = std::string("no private mount namespace: ") + std::strerror(error);
  return error == 0;
}

}  // namespace

SmallFileSystem::SmallFileSystem(std::int64_t bytes) : options_("size=" + std::to_string(bytes)) {
  if (!EnterPrivateMountNamespace(reason_)) return;
  if (::mount("tmpfs", folder_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options_.c_str()) != 0) {
    reason_ = std::string("tmpfs cannot be mounted: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallFileSystem::~SmallFileSystem() {
  if (mounted_) ::umount2(folder_.Path().c_str(), MNT_DETACH);
}

bool SmallFileSystem::MakeReadOnly() {
  return mounted_ && ::mount(nullptr, folder_.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                             options_.c_str()) == 0;
}

std::int64_t SmallFileSystem::FreeBytes() const {
  struct statvfs info {};
  if (::statvfs(folder_.Path().c_str(), &info) != 0) throw std::runtime_error("statvfs failed");
  return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

void SmallFileSystem::FillLeaving(std::int64_t bytesLeft) {
  const std::int64_t fill = FreeBytes() - bytesLeft;
  if (fill > 0) WriteBytes(File("filler"), Bytes(static_cast<std::size_t>(fill), 0xAA));
}

}  // namespace testing_support
