// The folder lock on POSIX: flock() on the folder itself, opened as a directory. The lock
// belongs to that open descriptor, so a second lock of the same folder conflicts even inside
// one process, and it goes when the descriptor is closed or the process dies.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/folder_lock.h"
#include "platform/os/system_error.h"

namespace {

std::string Shown(const std::string& folder) {
  if (folder.size() > 1 && folder.back() == '/') return folder.substr(0, folder.size() - 1);
  return folder;
}

}  // namespace

TFolderLock::TFolderLock(const std::string& folder) : folder_(folder.empty() ? "." : folder) {
  const int opened = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened < 0) {
    if (errno == EACCES) return;  // a folder that may not be read cannot be locked; the run goes on
    throw EFOpenError("Cannot open folder \"" + Shown(folder_) + "\". " + SystemErrorText(errno));
  }
  if (::flock(opened, LOCK_EX | LOCK_NB) == 0) {
    handle_ = opened;
    held_ = true;
    return;
  }
  const int error = errno;
  ::close(opened);
  if (error == EWOULDBLOCK) throw EFolderInUse(FolderInUseMessage(folder_));
  // ENOLCK, EOPNOTSUPP, EBADF, EINVAL: a file system without this lock.
}

TFolderLock::~TFolderLock() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}
