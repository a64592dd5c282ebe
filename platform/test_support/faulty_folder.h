#pragma once
// Test helper: a folder in which writing fails in one chosen way, to show that an operation
// ends with a clear error, keeps the files that stood before and leaves nothing behind.
// The test writes its files, calls Break(), runs the operation, and looks at the folder.
//
//  - ReadOnlyByMode: the folder's mode is 0555. Root ignores modes, so this skips for root.
//  - ReadOnlyMount:  a small tmpfs remounted read-only; binds root too. Skips where mounting is refused.
//  - FullDisk:       a small tmpfs filled up but for a few pages. Skips where mounting is refused.
//  - FileSizeLimit:  RLIMIT_FSIZE (with SIGXFSZ ignored), so a write past the limit comes up
//                    short as on a full disk; binds root too and needs no mount.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/test_support/small_file_system.h"
#include "platform/test_support/temp_folder.h"

namespace testing_support {

enum class FolderFault { ReadOnlyByMode, ReadOnlyMount, FullDisk, FileSizeLimit };
const char* FolderFaultName(FolderFault fault);

class FaultyFolder {
 public:
  explicit FaultyFolder(FolderFault fault);
  ~FaultyFolder();
  FaultyFolder(const FaultyFolder&) = delete;
  FaultyFolder& operator=(const FaultyFolder&) = delete;

  const std::string& Path() const;
  std::string File(const std::string& name) const { return Path() + "/" + name; }
  // Why the fault cannot be made on this machine; empty when it can.
  const std::string& SkipReason() const { return skipReason_; }

  // From now on writes fail; FullDisk and FileSizeLimit still take about `bytesLeft` bytes.
  void Break(std::int64_t bytesLeft = 8192);
  // Lifts the fault (the destructor does it too).
  void Mend();
  // The folder's entries, without the filler of a full disk.
  std::vector<std::string> Names() const;
  // The system's text for the failure this fault causes ("Permission denied", ...).
  std::string ExpectedReason() const;

 private:
  FolderFault fault_;
  std::unique_ptr<TempFolder> plain_;
  std::unique_ptr<SmallFileSystem> mounted_;
  std::string skipReason_;
  bool broken_ = false;
  std::uint64_t oldLimit_ = 0;
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace testing_support
