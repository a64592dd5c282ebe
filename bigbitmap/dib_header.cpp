// Reading the file header, the info or core header and the colour data of a BMP file image.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "bigbitmap/dib_utils.h"
#include "platform/streams/little_endian.h"
#include "platform/streams/stream.h"

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kCoreHeaderSize = 12;
// Header and ColorTable together hold this many bytes, so no larger header fits.
constexpr std::uint32_t kMaxHeaderSize = kInfoHeaderSize + kColorTableSize;
constexpr std::int32_t kCoreResolution = 3780;

struct TFileHeader {
  std::uint32_t bfSize = 0;
  std::uint32_t bfOffBits = 0;
};

TFileHeader ReadFileHeader(TStream& stream) {
  std::uint8_t bytes[kFileHeaderSize];
  stream.ReadBuffer(bytes, kFileHeaderSize);
  if (GetU16(bytes) != 0x4D42) throw EDIBUtilsError("LoadDIBFromStream: File type is invalid");
  return TFileHeader{GetU32(bytes + 2), GetU32(bytes + 10)};
}

// OS/2 core header: 16-bit sizes, colour triples; becomes a 40-byte info header.
void ConvertCoreHeaderToInfoHeader(TSepDIB& dib, TStream& stream) {
  std::uint8_t core[kCoreHeaderSize - 4];
  stream.ReadBuffer(core, sizeof core);
  const std::uint16_t bitCount = GetU16(core + 6);
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)
    throw EDIBUtilsError("TBigBitmap.LoadFromStream: Invalid BitCount");
  const int colors = ColorCountOfBitCount(bitCount);
  std::uint8_t triples[256 * 3];
  stream.ReadBuffer(triples, colors * 3);

  TBitmapInfoHeader& h = dib.Header;
  h = TBitmapInfoHeader{};
  h.biSize = kInfoHeaderSize;
  h.biWidth = GetU16(core);
  h.biHeight = GetU16(core + 2);
  h.biPlanes = GetU16(core + 4);
  h.biBitCount = bitCount;
  h.biXPelsPerMeter = kCoreResolution;
  h.biYPelsPerMeter = kCoreResolution;
  h.biClrUsed = static_cast<std::uint32_t>(colors);
  for (int i = 0; i < colors; ++i) {
    std::uint8_t* entry = dib.ColorTable.data() + 4 * i;
    std::memcpy(entry, triples + 3 * i, 3);
    entry[3] = 0;
  }
}

void ReadInfoHeaderAndColors(TSepDIB& dib, TStream& stream, std::uint32_t headerSize) {
  if (headerSize > kMaxHeaderSize) throw EDIBUtilsError("LoadDIBFromStream: Bitmap Header Size is too large");
  std::uint8_t bytes[kMaxHeaderSize];
  PutU32(bytes, headerSize);
  stream.ReadBuffer(bytes + 4, headerSize - 4);
  dib.Header = ReadInfoHeader(bytes);
  // Bytes 40 on of a longer header (the masks of the later versions) open the colour area.
  std::memcpy(dib.ColorTable.data(), bytes + kInfoHeaderSize, headerSize - kInfoHeaderSize);

  TBitmapInfoHeader& h = dib.Header;
  switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: throw EDIBUtilsError("LoadDIBFromStream: Invalid BitCout");
  }
  if (h.biClrUsed == 0) h.biClrUsed = static_cast<std::uint32_t>(ColorCountOfBitCount(h.biBitCount));
  const std::int64_t colorBytes = std::int64_t{std::min<std::uint32_t>(h.biClrUsed, 256)} * 4;
  if (h.biCompression != BI_BITFIELDS) {
    stream.ReadBuffer(dib.ColorTable.data(), colorBytes);
  } else if (headerSize == kInfoHeaderSize) {
    stream.ReadBuffer(dib.ColorTable.data(), 12 + colorBytes);
  } else {
    stream.ReadBuffer(dib.ColorTable.data() + 12, colorBytes);
  }
  h.biClrUsed = std::min<std::uint32_t>(h.biClrUsed, 256);
  h.biSize = kInfoHeaderSize;
}

}  // namespace

int ColorCountOfBitCount(int bitCount) {
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

TDIBPixelBytes ReadDIBHeaders(TSepDIB& dib, TStream& stream) {
  const std::int64_t start = stream.GetPosition();
  dib.ColorTable.fill(0);
  const TFileHeader file = ReadFileHeader(stream);
  std::uint8_t sizeBytes[4];
  stream.ReadBuffer(sizeBytes, 4);
  const std::uint32_t headerSize = GetU32(sizeBytes);
  if (headerSize == kCoreHeaderSize) {
    ConvertCoreHeaderToInfoHeader(dib, stream);
  } else if (headerSize < kInfoHeaderSize) {
    throw EDIBUtilsError("LoadDIBFromStream: Invalid Bitmap Header Size");
  } else {
    ReadInfoHeaderAndColors(dib, stream, headerSize);
  }

  const std::int64_t pixelStart = start + file.bfOffBits;
  const std::int64_t pixelBytes = std::int64_t{file.bfSize} - file.bfOffBits;
  // The record's byte count is a signed 32-bit number: a negative one is a range error.
  if (pixelBytes < 0 || pixelBytes > INT32_MAX) throw ERangeError("Range check error");
  // Never allocate more than the stream can deliver: a short stream is a read error now.
  if (stream.GetSize() - pixelStart < pixelBytes) throw EReadError(kReadError);
  return TDIBPixelBytes{pixelStart, pixelBytes};
}

void LoadDIBFromStream(TSepDIB& dib, TStream& stream) { ReadDIBPixels(dib, stream, ReadDIBHeaders(dib, stream)); }

void ReadDIBPixels(TSepDIB& dib, TStream& stream, const TDIBPixelBytes& pixels) {
  stream.SetPosition(pixels.Start);
  try {
    dib.Bits.assign(static_cast<std::size_t>(pixels.Count), 0);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(kOutOfMemory);
  }
  stream.ReadBuffer(dib.Bits.data(), pixels.Count);
}

TPalette CreateDIBPalette(const TSepDIB& dib) {
  std::uint32_t count = dib.Header.biClrUsed;
  if (count == 0) count = static_cast<std::uint32_t>(ColorCountOfBitCount(dib.Header.biBitCount));
  count = std::min<std::uint32_t>(count, 256);  // all the colour area holds
  const std::size_t offset = dib.Header.biCompression == BI_BITFIELDS ? 12 : 0;
  TLogPalette log;
  log.palVersion = 0x300;
  log.palPalEntry.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* q = dib.ColorTable.data() + offset + 4 * i;
    log.palPalEntry.push_back(TPaletteEntry{q[2], q[1], q[0], 0});
  }
  return CreatePalette(log);
}
