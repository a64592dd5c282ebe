#pragma once
// EForceBreak: how the repair tool reports a user break or an expected failure of a run.
// It carries only its text, which the window shows as it stands.

#include "platform/exceptions.h"

class EForceBreak : public Exception {
 public:
  using Exception::Exception;
};

// The texts a regeneration ends with.
inline constexpr const char* SBreakText = "中断しました";
inline constexpr const char* SFileOpenError = "file open error";
inline constexpr const char* SReadFileError = "read file error";
inline constexpr const char* SWriteFileError = "write file error";
inline constexpr const char* SOutOfMemoryText = "out of memory";
// The finished temporary file could not be moved over the target.
inline constexpr const char* SRenameFileError = "rename file error";
