#include "platform/streams/measuring_streams.h"

#include <algorithm>
#include <cstring>

#include "platform/os/exceptions.h"

std::int64_t TCountingStream::Write(const void*, std::int64_t count) {
  size_ += count;
  return count;
}

std::int64_t TCountingStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  if (origin != TSeekOrigin::soCurrent || offset != 0) throw EStreamError("TCountingStream: cannot seek");
  return size_;
}

TComparingStream::TComparingStream(TStream& source) : source_(source), block_(kBlock) {}

std::int64_t TComparingStream::Write(const void* buffer, std::int64_t count) {
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  for (std::int64_t done = 0; same_ && done < count;) {
    const std::int64_t n = std::min(count - done, kBlock);
    same_ = source_.Read(block_.data(), n) == n &&
            std::memcmp(block_.data(), bytes + done, static_cast<std::size_t>(n)) == 0;
    done += n;
  }
  position_ += count;
  return count;
}

std::int64_t TComparingStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  if (origin != TSeekOrigin::soCurrent || offset != 0) throw EStreamError("TComparingStream: cannot seek");
  return position_;
}
