#pragma once
// EForceBreak: how the repair tool reports a user break or an expected failure of a run.
// Its message is the text that the window shows as it stands; a failure also carries a detail
// for the command line: the file and the system's reason.

#include <string>
#include <utility>

#include "platform/os/exceptions.h"

class EForceBreak : public Exception {
 public:
  explicit EForceBreak(std::string message, std::string detail = {})
      : Exception(std::move(message)), detail_(std::move(detail)) {}

  // 'Cannot open file "..."'. No such file or directory' and the like; empty for a break.
  const std::string& Detail() const noexcept { return detail_; }

 private:
  std::string detail_;
};

// The texts a regeneration ends with.
inline constexpr const char* kBreakText = "中断しました";
inline constexpr const char* kFileOpenError = "file open error";
inline constexpr const char* kReadFileError = "read file error";
inline constexpr const char* kWriteFileError = "write file error";
inline constexpr const char* kOutOfMemoryText = "out of memory";
// The finished temporary file could not be moved over the target.
inline constexpr const char* kRenameFileError = "rename file error";
