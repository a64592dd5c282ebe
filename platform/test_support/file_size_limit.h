#pragma once
// Test helper: a limit on the size of every file this process writes while it lives, so that a
// write past it comes up short as on a full disk (RLIMIT_FSIZE with SIGXFSZ ignored; it binds
// root too). Windows has no such limit: InForce() is false there and Reason() says why.

#include <cstdint>
#include <string>

namespace testing_support {

class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(std::int64_t bytes);
  ~TFileSizeLimit();
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  bool InForce() const { return inForce_; }
  const std::string& Reason() const { return reason_; }
  // Lifts the limit before the destructor does.
  void Lift();

 private:
  bool inForce_ = false;
  std::string reason_;
  std::uint64_t oldLimit_ = 0;
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace testing_support
