#pragma once
// TStream: the abstract byte stream that every reader and writer works on.
// Read/Write move what they can and report the count; ReadBuffer/WriteBuffer
// insist on the whole transfer and raise EReadError/EWriteError otherwise.

#include <cstdint>

enum class TSeekOrigin { soBeginning = 0, soCurrent = 1, soEnd = 2 };

class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  // Streams of fixed size refuse with EStreamError.
  virtual void SetSize(std::int64_t newSize);
  virtual std::int64_t GetSize();

  std::int64_t GetPosition() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }

  void ReadBuffer(void* buffer, std::int64_t count);
  void WriteBuffer(const void* buffer, std::int64_t count);
  // Copies count bytes from source's position (count 0: all of source from its start).
  std::int64_t CopyFrom(TStream& source, std::int64_t count);
};
