// The system's reason on Windows: FormatMessageW's words for GetLastError()'s numbers, which
// strerror would read as other errors or none ("Unknown error" for a full disk).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/os/system_error.h"
#include "platform/os/windows_api.h"

namespace {

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// The words are the system's own, so only their gist is checked (English Windows or Wine).
TEST(SystemErrorText, WindowsNumbersInTheSystemsWords) {
  struct Case {
    DWORD error;
    const char* word;
  };
  for (const Case& c : {Case{ERROR_DISK_FULL, "disk"}, Case{ERROR_HANDLE_DISK_FULL, "disk"},
                        Case{ERROR_ACCESS_DENIED, "access"}, Case{ERROR_SHARING_VIOLATION, "shar"},
                        Case{ERROR_NETNAME_DELETED, "network"}, Case{ERROR_BAD_NETPATH, "network"}}) {
    const std::string text = SystemErrorText(c.error);
    EXPECT_NE(LowerCase(text).find(c.word), std::string::npos) << c.error << ": " << text;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << c.error << ": " << text;
  }
  EXPECT_EQ(SystemErrorText(0x7FFFFFF0), "System error 2147483632");
}
