#include "platform/os/system_error.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/test_support/system_traits.h"

namespace testing_support {

bool HasPosixFileModes() { return false; }

std::string MissingFileReason() { return SystemErrorText(ERROR_FILE_NOT_FOUND); }

std::string MissingPathReason() { return SystemErrorText(ERROR_PATH_NOT_FOUND); }

unsigned long BusyFileError() { return ERROR_SHARING_VIOLATION; }

}  // namespace testing_support
