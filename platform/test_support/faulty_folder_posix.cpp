#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "platform/test_support/faulty_folder.h"

namespace testing_support {

namespace {

constexpr std::int64_t kFileSystemBytes = 512 * 1024;

}  // namespace

FaultyFolder::FaultyFolder(FolderFault fault) : fault_(fault) {
  if (fault == FolderFault::ReadOnlyMount || fault == FolderFault::FullDisk) {
    mounted_ = std::make_unique<SmallFileSystem>(kFileSystemBytes);
    if (!mounted_->Mounted()) skipReason_ = mounted_->Reason();
    return;
  }
  plain_ = std::make_unique<TempFolder>();
  if (fault == FolderFault::ReadOnlyByMode && ::geteuid() == 0) skipReason_ = "root ignores the folder's mode";
}

FaultyFolder::~FaultyFolder() { Mend(); }

const std::string& FaultyFolder::Path() const { return mounted_ ? mounted_->Path() : plain_->Path(); }

void FaultyFolder::Break(std::int64_t bytesLeft) {
  if (!skipReason_.empty()) throw std::logic_error("FaultyFolder::Break on a fault that cannot be made");
  switch (fault_) {
    case FolderFault::ReadOnlyByMode:
      if (::chmod(Path().c_str(), 0555) != 0) throw std::runtime_error("chmod failed");
      break;
    case FolderFault::ReadOnlyMount:
      if (!mounted_->MakeReadOnly()) throw std::runtime_error("remount read-only failed");
      break;
    case FolderFault::FullDisk: mounted_->FillLeaving(bytesLeft); break;
    case FolderFault::FileSizeLimit: {
      rlimit limit{};
      if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("getrlimit failed");
      oldLimit_ = limit.rlim_cur;
      oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
      limit.rlim_cur = static_cast<rlim_t>(bytesLeft);
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
      break;
    }
  }
  broken_ = true;
}

void FaultyFolder::Mend() {
  if (!broken_) return;
  broken_ = false;
  switch (fault_) {
    case FolderFault::ReadOnlyByMode: ::chmod(Path().c_str(), 0755); break;
    case FolderFault::ReadOnlyMount: break;  // the mount goes with the folder
    case FolderFault::FullDisk: ::unlink(File("filler").c_str()); break;
    case FolderFault::FileSizeLimit: {
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = static_cast<rlim_t>(oldLimit_);
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::signal(SIGXFSZ, oldHandler_);
      break;
    }
  }
}

std::vector<std::string> FaultyFolder::Names() const {
  std::vector<std::string> names = ListFolder(Path());
  names.erase(std::remove(names.begin(), names.end(), "filler"), names.end());
  return names;
}

std::string FaultyFolder::ExpectedReason() const {
  switch (fault_) {
    case FolderFault::ReadOnlyByMode: return "Permission denied";
    case FolderFault::ReadOnlyMount: return "Read-only file system";
    case FolderFault::FullDisk: return "No space left on device";
    case FolderFault::FileSizeLimit: return "File too large";
  }
  return "";
}

}  // namespace testing_support
