#include "platform/os/system_error.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/test_support/system_traits.h"

namespace testing_support {

bool HasPosixFileModes() { return false; }

std::string MissingFileReason() { return SystemErrorText(ERROR_FILE_NOT_FOUND); }

}  // namespace testing_support
