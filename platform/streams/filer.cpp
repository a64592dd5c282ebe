#include "platform/streams/filer.h"

#include <algorithm>
#include <limits>

#include "platform/os/exceptions.h"
#include "platform/streams/little_endian.h"
#include "platform/streams/stream.h"

namespace {

constexpr std::uint8_t kBinaryValue = 0x0A;
constexpr std::int64_t kMaxBlock = std::numeric_limits<std::int32_t>::max();

// The block of one record as a stream of its own: reading stops at the block's end, so a
// property cannot read past it, and no copy of the block is made. Read-only.
class TBlockStream : public TStream {
 public:
  TBlockStream(TStream& outer, std::int64_t start, std::int64_t size) : outer_(outer), start_(start), size_(size) {}

  std::int64_t Read(void* buffer, std::int64_t count) override {
    const std::int64_t n = std::max<std::int64_t>(0, std::min(count, size_ - position_));
    if (n == 0) return 0;
    outer_.SetPosition(start_ + position_);
    const std::int64_t got = outer_.Read(buffer, n);
    position_ += got;
    return got;
  }
  std::int64_t Write(const void*, std::int64_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
    const std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                              : origin == TSeekOrigin::soCurrent ? position_
                                                                 : size_;
    position_ = std::max<std::int64_t>(0, base + offset);
    return position_;
  }
  std::int64_t GetSize() override { return size_; }

 private:
  TStream& outer_;
  std::int64_t start_;
  std::int64_t size_;
  std::int64_t position_ = 0;
};

std::string ReadName(TStream& stream) {
  std::uint8_t length = 0;
  stream.ReadBuffer(&length, 1);
  std::string name(length, '\0');
  stream.ReadBuffer(name.data(), length);
  return name;
}

}  // namespace

void TPropertyWriter::WriteProperties(TPersistent& object) {
  DefinePropertiesOf(object, *this);
  const std::uint8_t end = 0;
  stream_.WriteBuffer(&end, 1);
}

void TPropertyWriter::DefineBinaryProperty(const std::string& name, const TStreamProc&, const TStreamProc& writeData,
                                           bool hasData) {
  if (!hasData || !writeData) return;
  if (name.empty() || name.size() > 255) throw EWriteError("TPropertyWriter: Invalid property name \"" + name + "\"");
  const auto length = static_cast<std::uint8_t>(name.size());
  stream_.WriteBuffer(&length, 1);
  stream_.WriteBuffer(name.data(), length);
  std::uint8_t head[5] = {kBinaryValue, 0, 0, 0, 0};  // the length is filled in below
  stream_.WriteBuffer(head, 5);
  const std::int64_t start = stream_.GetPosition();
  writeData(stream_);
  const std::int64_t end = stream_.GetPosition();
  if (end - start > kMaxBlock)
    throw EWriteError("TPropertyWriter: Property " + name + " is too large for a form stream");
  PutU32(head + 1, static_cast<std::uint32_t>(end - start));
  stream_.SetPosition(start - 4);
  stream_.WriteBuffer(head + 1, 4);
  stream_.SetPosition(end);
}

void TPropertyReader::ReadProperties(TPersistent& object) {
  for (name_ = ReadName(stream_); !name_.empty(); name_ = ReadName(stream_)) {
    std::uint8_t head[5];
    stream_.ReadBuffer(head, 5);
    if (head[0] != kBinaryValue) throw EReadError("TPropertyReader: Property " + name_ + " is not a binary block");
    blockSize_ = GetU32(head + 1);
    blockStart_ = stream_.GetPosition();
    if (blockSize_ > kMaxBlock || stream_.GetSize() - blockStart_ < blockSize_)
      throw EReadError("TPropertyReader: Property " + name_ + " is longer than the stream");
    taken_ = false;
    DefinePropertiesOf(object, *this);
    if (!taken_) throw EReadError("TPropertyReader: Property " + name_ + " does not exist");
    stream_.SetPosition(blockStart_ + blockSize_);
  }
}

void TPropertyReader::DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc&,
                                           bool) {
  if (taken_ || name != name_ || !readData) return;
  taken_ = true;
  TBlockStream block(stream_, blockStart_, blockSize_);
  readData(block);
}
