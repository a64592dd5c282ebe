#include <system_error>

#include "platform/os/system_error.h"

// The system category's text is strerror's, and thread-safe.
std::string SystemErrorText(unsigned long error) {
  std::string text = std::system_category().message(static_cast<int>(error));
  if (text.empty()) text = "System error " + std::to_string(error);
  return text;
}
