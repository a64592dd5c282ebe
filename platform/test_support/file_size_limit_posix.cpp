#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>

#include "platform/test_support/file_size_limit.h"

namespace testing_support {

TFileSizeLimit::TFileSizeLimit(std::int64_t bytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
    reason_ = std::string("getrlimit: ") + std::strerror(errno);
    return;
  }
  oldLimit_ = limit.rlim_cur;
  oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
    reason_ = std::string("setrlimit: ") + std::strerror(errno);
    ::signal(SIGXFSZ, oldHandler_);
    return;
  }
  inForce_ = true;
}

TFileSizeLimit::~TFileSizeLimit() { Lift(); }

void TFileSizeLimit::Lift() {
  if (!inForce_) return;
  inForce_ = false;
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(oldLimit_);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  ::signal(SIGXFSZ, oldHandler_);
}

}  // namespace testing_support
