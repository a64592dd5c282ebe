#pragma once
// TShiftedMemoryStream: a fixed-size stream over two buffers that belong to the caller:
// positions 0 .. HeadSize-1 are the head buffer, positions HeadSize .. HeadSize+DataSize-1
// the data buffer. With a 14-byte head it lets the BMP file reader and writer work on a
// packed DIB block: reading sees a file header followed by the block, writing sends the
// file header into the head and the rest into the block.
//
// The stream never grows: reads and writes stop at the end (so WriteBuffer raises
// EWriteError when the data buffer is too small), and a position below 0 or at or beyond
// the end moves nothing. Seeking is not checked.

#include <cstdint>

#include "platform/streams/stream.h"

class TShiftedMemoryStream : public TStream {
 public:
  TShiftedMemoryStream(void* headBuffer, std::uint32_t headSize, void* dataBuffer, std::int64_t dataSize);

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t GetSize() override { return Size(); }

 private:
  std::int64_t Size() const { return std::int64_t{headSize_} + dataSize_; }
  // Moves up to count bytes between buffer and the stream at the position (toStream: into
  // the stream), advancing the position; returns how many moved.
  std::int64_t Transfer(std::uint8_t* buffer, std::int64_t count, bool toStream);

  std::uint8_t* headBuffer_;  // not owned
  std::uint32_t headSize_;
  std::uint8_t* dataBuffer_;  // not owned
  std::int64_t dataSize_;
  std::int64_t position_ = 0;
};
