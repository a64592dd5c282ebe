#include "platform/test_support/system_traits.h"

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

namespace testing_support {

bool HasPosixFileModes() { return false; }

std::string MissingFileReason() { return SystemErrorText(ERROR_FILE_NOT_FOUND); }

}  // namespace testing_support
