#include <cerrno>
#include <cstring>

#include "platform/test_support/system_traits.h"

namespace testing_support {

bool HasPosixFileModes() { return true; }

std::string MissingFileReason() { return std::strerror(ENOENT); }

std::string MissingPathReason() { return std::strerror(ENOENT); }

unsigned long BusyFileError() { return EBUSY; }

}  // namespace testing_support
