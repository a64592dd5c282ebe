#pragma once
// Test helper: a memory stream that stands for a disk filling up: it takes bytes up to
// `capacity` and then no more, so a complete write past that point comes up short.

#include <algorithm>
#include <cstdint>

#include "platform/streams/memory_stream.h"

namespace testing_support {

class FailingStream : public TMemoryStream {
 public:
  explicit FailingStream(std::int64_t capacity) : capacity_(capacity) {}

  std::int64_t Write(const void* buffer, std::int64_t count) override {
    const std::int64_t room = std::max<std::int64_t>(0, capacity_ - GetPosition());
    return TMemoryStream::Write(buffer, std::min(count, room));
  }

 private:
  std::int64_t capacity_;
};

}  // namespace testing_support
