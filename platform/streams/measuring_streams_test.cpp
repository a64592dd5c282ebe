// The streams that measure what a writer writes: its size, and whether it matches a source.

#include "platform/streams/measuring_streams.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/os/exceptions.h"
#include "platform/streams/memory_stream.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

// A little more than two of the comparer's blocks, so that a difference can fall in any of them.
TBytes Pattern() {
  TBytes bytes((std::size_t{1} << 21) + 17);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 7);
  return bytes;
}

// Writes bytes in pieces of the given size, as a writer of rows does.
void WriteInPieces(TStream& out, const TBytes& bytes, std::size_t piece) {
  for (std::size_t at = 0; at < bytes.size(); at += piece)
    out.WriteBuffer(bytes.data() + at, static_cast<std::int64_t>(std::min(piece, bytes.size() - at)));
}

}  // namespace

TEST(CountingStream, CountsEveryByteWrittenAndRefusesToMove) {
  TCountingStream counter;
  WriteInPieces(counter, Pattern(), 1000);
  EXPECT_EQ(counter.GetPosition(), static_cast<std::int64_t>(Pattern().size()));
  std::uint8_t byte = 0;
  EXPECT_EQ(counter.Read(&byte, 1), 0);
  EXPECT_THROW(counter.SetPosition(0), EStreamError);
  EXPECT_THROW(counter.Seek(0, TSeekOrigin::soEnd), EStreamError);
}

TEST(ComparingStream, SameOnlyWhileEveryByteMatchesTheSource) {
  const TBytes pattern = Pattern();
  struct TCase {
    const char* what;
    std::size_t changedAt;  // the byte of the source that differs; npos for none
    std::size_t sourceSize;
    bool same;
  };
  constexpr std::size_t kNone = TBytes::size_type(-1);
  const TCase cases[] = {
      {"the very bytes", kNone, pattern.size(), true},
      {"the first byte differs", 0, pattern.size(), false},
      {"a byte of the second block differs", (std::size_t{1} << 20) + 5, pattern.size(), false},
      {"the last byte differs", pattern.size() - 1, pattern.size(), false},
      {"the source ends first", kNone, pattern.size() - 1, false},
      {"the source goes on: only what was written is compared", kNone, pattern.size() + 9, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TBytes source = pattern;
    source.resize(c.sourceSize, 0);
    if (c.changedAt != kNone) source[c.changedAt] ^= 0x40;
    TMemoryStream file;
    file.WriteBuffer(source.data(), static_cast<std::int64_t>(source.size()));
    for (std::size_t piece : {std::size_t{4093}, pattern.size()}) {
      file.SetPosition(0);
      TComparingStream comparer(file);
      WriteInPieces(comparer, pattern, piece);
      EXPECT_EQ(comparer.Same(), c.same) << piece;
      EXPECT_EQ(comparer.GetPosition(), static_cast<std::int64_t>(pattern.size()));
    }
  }
  TMemoryStream empty;
  TComparingStream comparer(empty);
  EXPECT_THROW(comparer.SetPosition(1), EStreamError);
}
