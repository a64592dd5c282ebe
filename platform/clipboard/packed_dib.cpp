#include "platform/clipboard/packed_dib.h"

#include <algorithm>

#include "platform/os/exceptions.h"
#include "platform/streams/little_endian.h"

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCoreFieldsEnd = 12;  // a core header's planes and bit count end here
constexpr std::uint32_t kBitFields = 3;

[[noreturn]] void InvalidData() { throw EInvalidGraphic("Invalid Clipbboard Data"); }

void RequireBytes(std::size_t size, std::uint64_t needed) {
  if (size < needed) throw EInvalidGraphic("MakeBitmapFileHeader: Data is shorter than its header");
}

std::uint64_t CoreColorBytes(const std::uint8_t* dib) {
  switch (std::uint32_t{GetU16(dib + 8)} * GetU16(dib + 10)) {
    case 1: return 6;
    case 4: return 48;
    case 8: return 768;
    case 24: return 0;
    default: InvalidData();
  }
}

std::uint64_t InfoColorBytes(const std::uint8_t* dib, std::uint32_t headerSize) {
  std::uint64_t bytes = GetU32(dib + 16) == kBitFields && headerSize == kInfoHeaderSize ? 12 : 0;
  const std::uint32_t colorsUsed = GetU32(dib + 32);
  if (colorsUsed != 0) return bytes + 4 * std::uint64_t{colorsUsed};
  switch (std::uint32_t{GetU16(dib + 12)} * GetU16(dib + 14)) {
    case 1: return bytes + 8;
    case 4: return bytes + 64;
    case 8: return bytes + 1024;
    case 16:
    case 24:
    case 32: return bytes;
    default: InvalidData();
  }
}

}  // namespace

void MakeBitmapFileHeader(const std::uint8_t* dib, std::size_t size, std::uint8_t (&header)[kBitmapFileHeaderSize]) {
  RequireBytes(size, 4);
  const std::uint32_t headerSize = GetU32(dib);
  std::uint64_t colorBytes = 0;
  if (headerSize < kInfoHeaderSize) {
    RequireBytes(size, std::max(headerSize, kCoreFieldsEnd));
    colorBytes = CoreColorBytes(dib);
  } else {
    RequireBytes(size, headerSize);
    colorBytes = InfoColorBytes(dib, headerSize);
  }
  const std::uint64_t pixelOffset = kBitmapFileHeaderSize + std::uint64_t{headerSize} + colorBytes;
  const std::uint64_t fileSize = std::uint64_t{size} + kBitmapFileHeaderSize;
  if (pixelOffset > UINT32_MAX || fileSize > UINT32_MAX)
    throw EInvalidGraphic("MakeBitmapFileHeader: Data is too large for a BMP file");
  PutU16(header, 0x4D42);
  PutU32(header + 2, static_cast<std::uint32_t>(fileSize));
  PutU16(header + 6, 0);
  PutU16(header + 8, 0);
  PutU32(header + 10, static_cast<std::uint32_t>(pixelOffset));
}
