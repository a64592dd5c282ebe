#pragma once
// TMemoryStream: a growable stream in memory. Growth that cannot be had raises EOutOfMemory.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/streams/stream.h"

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t newSize) override;
  std::int64_t GetSize() override { return size_; }

  std::uint8_t* Memory() { return data_.data(); }
  const std::uint8_t* Memory() const { return data_.data(); }
  void Clear();
  void LoadFromStream(TStream& source);
  void SaveToStream(TStream& target);
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName);

 private:
  void Reserve(std::int64_t capacity);

  std::vector<std::uint8_t> data_;  // capacity; bytes [size_, data_.size()) are spare
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};
