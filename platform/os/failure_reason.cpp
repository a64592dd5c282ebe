#include "platform/os/failure_reason.h"

#include "platform/os/exceptions.h"
#include "platform/os/file_kind.h"
#include "platform/os/file_system.h"

bool MessageNamesFile(const std::string& message, const std::string& file) {
  return !file.empty() && message.find(file) != std::string::npos;
}

std::string NotBmpFileReason(const std::string& message, const std::string& file) {
  // A failed write or a full memory says nothing of what the file holds.
  if (file.empty() || message == kWriteError || message == kOutOfMemory) return {};
  return NotBmpFileWords(file);
}

std::string FailureReason(const std::string& message, const std::string& file) {
  if (const std::string words = NotBmpFileReason(message, file); !words.empty()) return "it " + words;
  if (file.empty() || message != kReadError) return {};
  const std::int64_t size = FileSize(file);
  if (size < 0) return {};
  return "the file ends after " + std::to_string(size) + " bytes";
}
