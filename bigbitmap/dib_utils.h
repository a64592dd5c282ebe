#pragma once
// DIBUtils: reads one BMP file image from a stream into a TSepDIB record, turns 16-
// and 32-bit pixels into 24-bit ones and run-length rows into plain 4- and 8-bit
// rows, and builds a logical palette from a record's colour table.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics/info_header.h"
#include "platform/graphics/palette.h"
#include "platform/os/exceptions.h"

class TStream;

class EDIBUtilsError : public Exception {
 public:
  using Exception::Exception;
};

// A growable array of bytes; new elements are zero.
using TDynamicByteArray = std::vector<std::uint8_t>;

inline constexpr int kColorTableSize = 1036;  // 3 masks + 256 RGBQUADs

inline constexpr std::uint32_t BI_RGB = 0;
inline constexpr std::uint32_t BI_RLE8 = 1;
inline constexpr std::uint32_t BI_RLE4 = 2;
inline constexpr std::uint32_t BI_BITFIELDS = 3;

// One device-independent bitmap: pixel bytes, info header and colour area.
// ColorTable: with BI_BITFIELDS the red, green and blue masks in bytes 0..11 and
// the colour entries from byte 12; otherwise the colour entries from byte 0.
struct TSepDIB {
  TDynamicByteArray Bits;
  TBitmapInfoHeader Header;
  std::array<std::uint8_t, kColorTableSize> ColorTable{};
};

// Reads a file image that starts at the stream's position. Afterwards Header.biSize is
// 40, biClrUsed <= 256 (non-zero for 1, 4 and 8 bits), and Bits holds the
// bfSize - bfOffBits bytes found at start + bfOffBits; the stream stands behind them.
void LoadDIBFromStream(TSepDIB& dib, TStream& stream);

// Where the pixel bytes of a file image lie in its stream.
struct TDIBPixelBytes {
  std::int64_t Start = 0;  // stream position: the image's start + bfOffBits
  std::int64_t Count = 0;  // bfSize - bfOffBits, all of them in the stream
};
// LoadDIBFromStream up to its pixel bytes: the headers and colour data into dib (Bits is left
// alone), then the checks that the pixel bytes are all in the stream, with the same errors in
// the same order. For a reader that takes the pixel bytes into memory of its own.
TDIBPixelBytes ReadDIBHeaders(TSepDIB& dib, TStream& stream);
// The rest of LoadDIBFromStream: the pixel bytes into dib.Bits.
void ReadDIBPixels(TSepDIB& dib, TStream& stream, const TDIBPixelBytes& pixels);
// 16- or 32-bit pixels (any count but 16 is taken as 32) to 24-bit BI_RGB rows.
void ConvertBitFieldsTo24BitRGB(const TSepDIB& src, TSepDIB& dst);
// Run-length rows to plain rows; skipped pixels are index 0.
void Convert4BitRLETo4BitRGB(const TSepDIB& src, TSepDIB& dst);
void Convert8BitRLETo8BitRGB(const TSepDIB& src, TSepDIB& dst);
// A new palette of the record's colours (biClrUsed, or the full count of its bit
// count when 0); the null palette when there are none. The caller owns it.
TPalette CreateDIBPalette(const TSepDIB& dib);
// 2, 16 and 256 for 1, 4 and 8 bits; 0 for any other value.
int ColorCountOfBitCount(int bitCount);

// Bytes of one DWORD-aligned row, in 64 bits.
inline std::int64_t DIBRowBytes(std::int64_t width, std::int64_t bitCount) { return (width * bitCount + 31) / 32 * 4; }
