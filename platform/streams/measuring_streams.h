#pragma once
// Streams that take what a writer writes and keep none of it, to measure it instead: how many
// bytes it comes to, or whether they are the bytes another stream already holds. Neither can be
// read or moved about; a writer that only writes forward (a bitmap's save, say) sees no
// difference from a file.

#include <cstdint>
#include <vector>

#include "platform/streams/stream.h"

// Counts what a writer writes.
class TCountingStream : public TStream {
 public:
  std::int64_t Read(void*, std::int64_t) override { return 0; }
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  // Only the position can be asked for (offset 0 from the current one); any other seek raises
  // EStreamError.
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

 private:
  std::int64_t size_ = 0;
};

// Compares what a writer writes with the bytes of source, read from its position on, a block
// at a time. Once a byte differs (or source ends first) the rest is only counted.
class TComparingStream : public TStream {
 public:
  explicit TComparingStream(TStream& source);

  // True while every byte written matched.
  bool Same() const { return same_; }

  std::int64_t Read(void*, std::int64_t) override { return 0; }
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  // As TCountingStream's.
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

 private:
  static constexpr std::int64_t kBlock = 1 << 20;
  TStream& source_;
  std::vector<std::uint8_t> block_;
  std::int64_t position_ = 0;
  bool same_ = true;
};
