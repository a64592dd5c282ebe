#include "platform/os/failure_reason.h"

#include <filesystem>
#include <system_error>

#include "platform/os/exceptions.h"
#include "platform/os/utf8_path.h"

bool MessageNamesFile(const std::string& message, const std::string& file) {
  return !file.empty() && message.find(file) != std::string::npos;
}

std::string FailureReason(const std::string& message, const std::string& file) {
  if (file.empty() || message != SReadError) return {};
  std::error_code failed;
  const auto size = std::filesystem::file_size(Utf8Path(file), failed);
  if (failed) return {};
  return "the file ends after " + std::to_string(size) + " bytes";
}
