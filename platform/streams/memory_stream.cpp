#include "platform/streams/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/os/exceptions.h"
#include "platform/streams/file_stream.h"

namespace {
// No machine this runs on has a terabyte to give; larger requests fail at once.
constexpr std::int64_t kMaxCapacity = std::int64_t{1} << 40;
}  // namespace

void TMemoryStream::Reserve(std::int64_t capacity) {
  if (capacity <= static_cast<std::int64_t>(data_.size())) return;
  if (capacity > kMaxCapacity) throw EOutOfMemory(kOutOfMemory);
  try {
    const std::int64_t grown = std::max<std::int64_t>(capacity, static_cast<std::int64_t>(data_.size()) * 3 / 2);
    data_.resize(static_cast<std::size_t>(grown));
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(kOutOfMemory);
  } catch (const std::length_error&) {
    throw EOutOfMemory(kOutOfMemory);
  }
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
  if (position_ < 0 || count <= 0) return 0;
  const std::int64_t n = std::min(count, size_ - position_);
  if (n <= 0) return 0;
  std::memcpy(buffer, data_.data() + position_, static_cast<std::size_t>(n));
  position_ += n;
  return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
  if (position_ < 0 || count <= 0) return 0;
  const std::int64_t end = position_ + count;
  if (end > size_) {
    Reserve(end);
    if (position_ > size_) std::memset(data_.data() + size_, 0, static_cast<std::size_t>(position_ - size_));
    size_ = end;
  }
  std::memcpy(data_.data() + position_, buffer, static_cast<std::size_t>(count));
  position_ = end;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::soBeginning: position_ = offset; break;
    case TSeekOrigin::soCurrent: position_ += offset; break;
    case TSeekOrigin::soEnd: position_ = size_ + offset; break;
  }
  return position_;
}

void TMemoryStream::SetSize(std::int64_t newSize) {
  if (newSize < 0) throw ERangeError("TMemoryStream.SetSize: negative size");
  Reserve(newSize);
  if (newSize > size_) std::memset(data_.data() + size_, 0, static_cast<std::size_t>(newSize - size_));
  size_ = newSize;
  if (position_ > size_) position_ = size_;
}

void TMemoryStream::Clear() {
  data_ = {};
  size_ = 0;
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  const std::int64_t count = source.GetSize();
  SetSize(count);
  position_ = 0;
  if (count != 0) source.ReadBuffer(data_.data(), count);
}

void TMemoryStream::SaveToStream(TStream& target) { target.WriteBuffer(data_.data(), size_); }

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}
