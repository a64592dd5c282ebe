#include "platform/test_support/system_traits.h"

#include <cerrno>
#include <cstring>

namespace testing_support {

bool HasPosixFileModes() { return true; }

std::string MissingFileReason() { return std::strerror(ENOENT); }

}  // namespace testing_support
