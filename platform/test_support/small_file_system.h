#pragma once
// Test helper: a small memory file system (tmpfs) mounted on a fresh temporary folder, in a
// mount namespace of this process alone, so that a test can fill a disk or make a folder
// read-only in ways that hold for root too (permission bits do not stop root). Mounting
// needs the right to do so; where it is refused, Mounted() is false, Reason() says why,
// and the test skips.

#include <cstdint>
#include <string>

#include "platform/test_support/temp_folder.h"

namespace testing_support {

class SmallFileSystem {
 public:
  explicit SmallFileSystem(std::int64_t bytes);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Reason() const { return reason_; }
  const std::string& Path() const { return folder_.Path(); }
  std::string File(const std::string& name) const { return folder_.File(name); }

  // Remounts read-only: creating, renaming or deleting anything then fails with EROFS.
  bool MakeReadOnly();
  // Writes the file "filler" so that about `bytesLeft` bytes (rounded to pages) stay free.
  void FillLeaving(std::int64_t bytesLeft);
  std::int64_t FreeBytes() const;

 private:
  TempFolder folder_;  // declared first: unmounted before it is removed
  bool mounted_ = false;
  std::string reason_;
  std::string options_;
};

}  // namespace testing_support
