#include "platform/graphics/raster_op.h"

#include <array>
#include <cstring>

namespace {

// The copy-mode codes of the operations that use no pattern (the pattern bit of their truth
// table changes nothing: the high nibble equals the low one), in the order of that nibble.
constexpr std::array<TCopyMode, 16> kSourceOperations = {cmBlackness,
                                                         cmNotSrcErase,
                                                         0x00220326 /* DSna */,
                                                         cmNotSrcCopy,
                                                         cmSrcErase,
                                                         cmDstInvert,
                                                         cmSrcInvert,
                                                         0x007700E6 /* DSan */,
                                                         cmSrcAnd,
                                                         0x00990066 /* DSxn */,
                                                         0x00AA0029 /* D */,
                                                         cmMergePaint,
                                                         cmSrcCopy,
                                                         0x00DD0228 /* SDno */,
                                                         cmSrcPaint,
                                                         cmWhiteness};

constexpr bool InNibbleOrder() {
  for (std::size_t i = 0; i < kSourceOperations.size(); ++i)
    if (((kSourceOperations[i] >> 16) & 0xFF) != i * 0x11) return false;
  return true;
}
static_assert(InNibbleOrder());

// The truth table spread over whole words: one mask per combination of source and
// destination bits, all ones where the result bit is 1.
struct TMasks {
  std::uint64_t neither, destOnly, sourceOnly, both;

  explicit TMasks(std::uint8_t op)
      : neither(op & 1 ? ~0ull : 0),
        destOnly(op & 2 ? ~0ull : 0),
        sourceOnly(op & 4 ? ~0ull : 0),
        both(op & 8 ? ~0ull : 0) {}

  std::uint64_t Combine(std::uint64_t s, std::uint64_t d) const {
    return (~s & ~d & neither) | (~s & d & destOnly) | (s & ~d & sourceOnly) | (s & d & both);
  }
};

void CombineBytes(const TMasks& masks, const std::uint8_t* source, std::uint8_t* dest, std::size_t count) {
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t s, d;
    std::memcpy(&s, source + i, 8);
    std::memcpy(&d, dest + i, 8);
    d = masks.Combine(s, d);
    std::memcpy(dest + i, &d, 8);
  }
  for (; i < count; ++i) dest[i] = static_cast<std::uint8_t>(masks.Combine(source[i], dest[i]));
}

// Packed pixels: the bytes of the run, the first and last only in the bits of the run.
void CombineBits(const TMasks& masks, const std::uint8_t* source, std::uint8_t* dest, std::int64_t firstBit,
                 std::int64_t endBit) {
  const std::int64_t firstByte = firstBit / 8;
  const std::int64_t lastByte = (endBit - 1) / 8;
  for (std::int64_t b = firstByte; b <= lastByte; ++b) {
    unsigned mask = 0xFF;
    if (b == firstByte) mask &= 0xFFu >> (firstBit % 8);
    if (b == lastByte && endBit % 8 != 0) mask &= 0xFFu << (8 - endBit % 8);
    const unsigned combined = static_cast<unsigned>(masks.Combine(source[b], dest[b]));
    dest[b] = static_cast<std::uint8_t>((dest[b] & ~mask) | (combined & mask));
  }
}

}  // namespace

std::optional<std::uint8_t> SourceRasterOp(TCopyMode mode) {
  const auto op = static_cast<std::uint8_t>(mode >> 16);
  if ((op >> 4) != (op & 0x0F) || kSourceOperations[op & 0x0F] != mode) return std::nullopt;
  return op;
}

void ApplyRasterOp(std::uint8_t op, const std::uint8_t* source, std::uint8_t* dest, std::int32_t x0, std::int32_t n,
                   int bitsPerPixel) {
  if (n <= 0) return;
  const TMasks masks(op);
  if (bitsPerPixel < 8) {
    CombineBits(masks, source, dest, std::int64_t{x0} * bitsPerPixel, (std::int64_t{x0} + n) * bitsPerPixel);
    return;
  }
  const std::size_t bytes = static_cast<std::size_t>(bitsPerPixel / 8);
  const std::size_t first = static_cast<std::size_t>(x0) * bytes;
  const std::size_t count = static_cast<std::size_t>(n) * bytes;
  CombineBytes(masks, source + first, dest + first, count);
  if (bitsPerPixel == 32)
    for (std::size_t i = first + 3; i < first + count; i += 4) dest[i] = 0xFF;  // opaque
}
