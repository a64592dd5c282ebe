#include "platform/test_support/file_size_limit.h"

namespace testing_support {

TFileSizeLimit::TFileSizeLimit(std::int64_t) : reason_("Windows has no limit on the size of a process's files") {}

TFileSizeLimit::~TFileSizeLimit() = default;

void TFileSizeLimit::Lift() {}

}  // namespace testing_support
