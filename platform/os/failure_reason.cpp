#include "platform/os/failure_reason.h"

#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"

bool MessageNamesFile(const std::string& message, const std::string& file) {
  return !file.empty() && message.find(file) != std::string::npos;
}

std::string FailureReason(const std::string& message, const std::string& file) {
  if (file.empty() || message != SReadError) return {};
  const std::int64_t size = FileSize(file);
  if (size < 0) return {};
  return "the file ends after " + std::to_string(size) + " bytes";
}
