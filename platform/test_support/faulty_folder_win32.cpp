// Faulty folders on Windows. A full disk is made on the small file system that the runner of
// the tests gives under Wine (small_file_system_win32.cpp), where it gives one; the other faults
// cannot be made here (no read-only remount, no file size limit, and folder modes that bind
// nobody), so every test that asks for one skips with the reason.

#include <algorithm>

#include "platform/os/system_error.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/test_support/faulty_folder.h"

namespace testing_support {

namespace {

constexpr std::int64_t kFileSystemBytes = 512 * 1024;

}  // namespace

FaultyFolder::FaultyFolder(FolderFault fault) : fault_(fault) {
  if (fault == FolderFault::FullDisk) {
    mounted_ = std::make_unique<SmallFileSystem>(kFileSystemBytes);
    if (!mounted_->Mounted()) skipReason_ = mounted_->Reason();
    return;
  }
  plain_ = std::make_unique<TempFolder>();
  skipReason_ = std::string(FolderFaultName(fault)) + " cannot be made on Windows (it needs Linux)";
}

FaultyFolder::~FaultyFolder() { Mend(); }

const std::string& FaultyFolder::Path() const { return mounted_ ? mounted_->Path() : plain_->Path(); }

void FaultyFolder::Break(std::int64_t bytesLeft) {
  if (fault_ == FolderFault::FullDisk && mounted_->Mounted()) mounted_->FillLeaving(bytesLeft);
  broken_ = true;
}

void FaultyFolder::Mend() {
  if (!broken_) return;
  broken_ = false;
  if (fault_ == FolderFault::FullDisk) DeleteFileW(WideText(File("filler")).c_str());
}

std::vector<std::string> FaultyFolder::Names() const {
  std::vector<std::string> names = ListFolder(Path());
  names.erase(std::remove(names.begin(), names.end(), "filler"), names.end());
  return names;
}

std::string FaultyFolder::ExpectedReason() const {
  return fault_ == FolderFault::FullDisk ? SystemErrorText(ERROR_DISK_FULL) : std::string();
}

}  // namespace testing_support
