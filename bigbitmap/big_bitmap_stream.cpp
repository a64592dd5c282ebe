// TBigBitmap's BMP file images: read through the DIB reader straight into new bands,
// written band by band without building the whole image.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bigbitmap/big_bitmap.h"
#include "bigbitmap/dib_utils.h"
#include "platform/little_endian.h"
#include "platform/stream.h"

namespace {

constexpr std::int64_t kFileHeaderSize = 14;

// Size checks of the converted image, made before any band is built.
void CheckGeometry(const TBitmapInfoHeader& h) {
  const std::int64_t height = std::llabs(std::int64_t{h.biHeight});
  if (h.biWidth <= 0 || height == 0 || height > INT32_MAX)
    throw EBigBitmapError("TBigBitmap.LoadFromStream: Invalid Width or Height");
  if (DIBRowBytes(h.biWidth, h.biBitCount) >= kMaxRowBytes)
    throw EBigBitmapError("TBigBitmap.LoadFromStream: Too Big Width or Too Many Pixel Bits");
}

// 16/32 bits to 24, then run-length rows to plain rows; each result replaces the record.
void Normalise(TSepDIB& dib) {
  if (dib.Header.biBitCount == 16 || dib.Header.biBitCount == 32) {
    TSepDIB converted;
    ConvertBitFieldsTo24BitRGB(dib, converted);
    dib = std::move(converted);
  }
  if (dib.Header.biCompression == BI_RLE4 || dib.Header.biCompression == BI_RLE8) {
    TSepDIB decoded;
    if (dib.Header.biCompression == BI_RLE4)
      Convert4BitRLETo4BitRGB(dib, decoded);
    else
      Convert8BitRLETo8BitRGB(dib, decoded);
    dib = std::move(decoded);
  }
}

TPixelFormat PixelFormatOfBitCount(int bitCount) {
  switch (bitCount) {
    case 1: return TPixelFormat::pf1bit;
    case 4: return TPixelFormat::pf4bit;
    case 8: return TPixelFormat::pf8bit;
    case 24: return TPixelFormat::pf24bit;
    default: throw EBigBitmapError("TBigBitmap.LoadFromStream: Invalid BitCount");
  }
}

}  // namespace

void TBigBitmap::LoadFromStream(TStream& stream) {
  TSepDIB dib;
  LoadDIBFromStream(dib, stream);
  // The conversions come before the size checks, so a file with both kinds of fault gets the
  // conversion's message. They bound their own output: the bit-field conversion by the pixel
  // bytes present, the run-length decoders by their largest decoded image.
  Normalise(dib);
  CheckGeometry(dib.Header);

  const std::int32_t width = dib.Header.biWidth;
  const auto height = static_cast<std::int32_t>(std::llabs(std::int64_t{dib.Header.biHeight}));
  const bool bottomUp = dib.Header.biHeight > 0;
  const TPixelFormat format = PixelFormatOfBitCount(dib.Header.biBitCount);
  const std::int64_t rowBytes = DIBRowBytes(width, dib.Header.biBitCount);
  // Every row must be in the pixel data before any is copied.
  if (rowBytes * height > static_cast<std::int64_t>(dib.Bits.size()))
    throw EBigBitmapError("TBigBitmap.LoadFromStream: Pixel Data is too short");

  const TBandGeometry geometry = BandGeometryOf(rowBytes, height);
  TBitmapArray bands(static_cast<std::size_t>(geometry.bandCount));
  std::int32_t top = 0;  // image row of the band's first row
  for (auto& band : bands) {
    const std::int32_t bandHeight = std::min(geometry.bandHeight, height - top);
    band = std::make_unique<TBitmap>();
    band->SetPixelFormat(format);
    band->SetPalette(CreateDIBPalette(dib));
    band->SetSize(width, bandHeight);
    if (bottomUp) {
      // File and band are both bottom-up: the band's block is one run of file rows.
      const std::int64_t firstFileRow = height - top - bandHeight;
      std::memcpy(band->Bits(), dib.Bits.data() + firstFileRow * rowBytes,
                  static_cast<std::size_t>(rowBytes * bandHeight));
    } else {
      for (std::int32_t r = 0; r < bandHeight; ++r)
        std::memcpy(band->ScanLine(r), dib.Bits.data() + std::int64_t{top + r} * rowBytes,
                    static_cast<std::size_t>(rowBytes));
    }
    top += bandHeight;
  }
  TakeBands(std::move(bands), width, height, PixelFormatToBBPixelFormat(format));
}

void TBigBitmap::SaveToStream(TStream& stream) const {
  if (GetEmpty()) return;
  // Sizes without bands (after FreeBitmaps) have no rows to write: no header-only file.
  if (bands_.empty()) throw EBigBitmapError("TBigBitmap.SaveToStream: No Bitmaps");
  const int bits = GetPixelBits(pixelFormat_);
  const std::int64_t rowBytes = RowBytes();
  const int colors = std::min(bands_[0]->ColorCount(), 256);
  const std::int64_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * colors;
  const std::int64_t fileSize = pixelOffset + rowBytes * height_;
  // The file header holds 32-bit sizes; a larger image has no BMP file image.
  if (fileSize > UINT32_MAX) throw EBigBitmapError("TBigBitmap.SaveToStream: Image is too large for a BMP file");

  std::uint8_t fileHeader[kFileHeaderSize] = {};
  PutU16(fileHeader, 0x4D42);
  PutU32(fileHeader + 2, static_cast<std::uint32_t>(fileSize));
  PutU32(fileHeader + 10, static_cast<std::uint32_t>(pixelOffset));

  std::uint8_t info[kInfoHeaderSize + 256 * 4] = {};
  TBitmapInfoHeader header;
  header.biSize = kInfoHeaderSize;
  header.biWidth = width_;
  header.biHeight = height_;
  header.biPlanes = 1;
  header.biBitCount = static_cast<std::uint16_t>(bits);
  header.biCompression = BI_RGB;
  header.biClrUsed = static_cast<std::uint32_t>(colors);
  WriteInfoHeader(header, info);
  if (colors > 0) std::memcpy(info + kInfoHeaderSize, bands_[0]->ColorTable(), static_cast<std::size_t>(4 * colors));

  stream.WriteBuffer(fileHeader, kFileHeaderSize);
  stream.WriteBuffer(info, kInfoHeaderSize + 4 * colors);
  for (auto band = bands_.rbegin(); band != bands_.rend(); ++band)
    stream.WriteBuffer((*band)->Bits(), rowBytes * (*band)->GetHeight());
}

void TBigBitmap::ReadData(TStream& stream) {
  if (stream.GetSize() - stream.GetPosition() <= 0) {
    Assign(nullptr);
    return;
  }
  LoadFromStream(stream);
}
