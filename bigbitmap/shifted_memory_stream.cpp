#include "bigbitmap/shifted_memory_stream.h"

#include <algorithm>
#include <cstring>

namespace {

void Copy(std::uint8_t* buffer, std::uint8_t* stream, std::int64_t count, bool toStream) {
  if (count <= 0) return;
  if (toStream)
    std::memcpy(stream, buffer, static_cast<std::size_t>(count));
  else
    std::memcpy(buffer, stream, static_cast<std::size_t>(count));
}

}  // namespace

TShiftedMemoryStream::TShiftedMemoryStream(void* headBuffer, std::uint32_t headSize, void* dataBuffer,
                                           std::int64_t dataSize)
    : headBuffer_(static_cast<std::uint8_t*>(headBuffer)),
      headSize_(headSize),
      dataBuffer_(static_cast<std::uint8_t*>(dataBuffer)),
      dataSize_(std::max<std::int64_t>(dataSize, 0)) {}

std::int64_t TShiftedMemoryStream::Transfer(std::uint8_t* buffer, std::int64_t count, bool toStream) {
  if (position_ < 0 || count < 0) return 0;
  const std::int64_t left = Size() - position_;
  if (left <= 0) return 0;
  const std::int64_t n = std::min(count, left);
  if (position_ >= headSize_) {
    Copy(buffer, dataBuffer_ + (position_ - headSize_), n, toStream);
  } else {
    const std::int64_t inHead = std::min<std::int64_t>(n, headSize_ - position_);
    Copy(buffer, headBuffer_ + position_, inHead, toStream);
    if (position_ + n > headSize_) Copy(buffer + inHead, dataBuffer_, position_ + n - headSize_, toStream);
  }
  position_ += n;
  return n;
}

std::int64_t TShiftedMemoryStream::Read(void* buffer, std::int64_t count) {
  return Transfer(static_cast<std::uint8_t*>(buffer), count, false);
}

std::int64_t TShiftedMemoryStream::Write(const void* buffer, std::int64_t count) {
  // The buffer is only read when writing.
  return Transfer(static_cast<std::uint8_t*>(const_cast<void*>(buffer)), count, true);
}

std::int64_t TShiftedMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::soBeginning: position_ = offset; break;
    case TSeekOrigin::soCurrent: position_ += offset; break;
    case TSeekOrigin::soEnd: position_ = offset + Size(); break;
  }
  return position_;
}
