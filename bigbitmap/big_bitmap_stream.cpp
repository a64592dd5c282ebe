// TBigBitmap's BMP file images: read through the DIB reader straight into new bands,
// written band by band without building the whole image.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bigbitmap/big_bitmap.h"
#include "bigbitmap/dib_utils.h"
#include "platform/streams/little_endian.h"
#include "platform/streams/stream.h"

namespace {

constexpr std::int64_t kFileHeaderSize = 14;

using TBitmapArray = TBigBitmap::TBitmapArray;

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

// 16- and 32-bit pixels and run-length rows are converted in memory; every other file image
// keeps its rows as they are stored.
bool NeedsConversion(const TBitmapInfoHeader& h) {
  return h.biBitCount == 16 || h.biBitCount == 32 || h.biCompression == BI_RLE4 || h.biCompression == BI_RLE8;
}

// The rows that the bands are to hold, every size checked.
struct TRowLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool bottomUp = true;
  TPixelFormat format = TPixelFormat::pf8bit;
  std::int64_t rowBytes = 0;
};

TRowLayout CheckedLayout(const TBitmapInfoHeader& h, std::int64_t pixelBytes) {
  CheckGeometry(h);
  TRowLayout layout;
  layout.width = h.biWidth;
  layout.height = static_cast<std::int32_t>(std::llabs(std::int64_t{h.biHeight}));
  layout.bottomUp = h.biHeight > 0;
  layout.format = PixelFormatOfBitCount(h.biBitCount);
  layout.rowBytes = DIBRowBytes(layout.width, h.biBitCount);
  // Every row must be in the pixel data before a band is made.
  if (layout.rowBytes * layout.height > pixelBytes)
    throw EBigBitmapError("TBigBitmap.LoadFromStream: Pixel Data is too short");
  return layout;
}

// The bands of the layout, each with a palette of the record's colours; their rows are left
// for the caller to fill, every byte of them.
TBitmapArray MakeBands(const TRowLayout& layout, const TSepDIB& dib) {
  const TBandGeometry geometry = BandGeometryOf(layout.rowBytes, layout.height);
  TBitmapArray bands(static_cast<std::size_t>(geometry.bandCount));
  std::int32_t top = 0;  // image row of the band's first row
  for (auto& band : bands) {
    const std::int32_t bandHeight = std::min(geometry.bandHeight, layout.height - top);
    band = std::make_unique<TBitmap>();
    band->SetPixelFormat(layout.format);
    band->SetPalette(CreateDIBPalette(dib));
    band->SetSizeForOverwrite(layout.width, bandHeight);
    top += bandHeight;
  }
  return bands;
}

// Rows from converted pixel bytes in memory.
void CopyRows(TBitmapArray& bands, const TRowLayout& layout, const std::uint8_t* bits) {
  std::int32_t top = 0;
  for (auto& band : bands) {
    const std::int32_t bandHeight = band->GetHeight();
    if (layout.bottomUp) {
      // File and band are both bottom-up: the band's block is one run of file rows.
      const std::int64_t firstFileRow = layout.height - top - bandHeight;
      std::memcpy(band->Bits(), bits + firstFileRow * layout.rowBytes,
                  static_cast<std::size_t>(layout.rowBytes * bandHeight));
    } else {
      for (std::int32_t r = 0; r < bandHeight; ++r)
        std::memcpy(band->ScanLine(r), bits + std::int64_t{top + r} * layout.rowBytes,
                    static_cast<std::size_t>(layout.rowBytes));
    }
    top += bandHeight;
  }
}

// Rows read from the stream in the order they are stored, each into its place in a band.
void ReadRows(TBitmapArray& bands, const TRowLayout& layout, TStream& stream) {
  if (layout.bottomUp) {
    // The bottom band's rows come first, and each band's block is the next run of stored rows.
    for (auto band = bands.rbegin(); band != bands.rend(); ++band)
      stream.ReadBuffer((*band)->Bits(), layout.rowBytes * (*band)->GetHeight());
    return;
  }
  for (auto& band : bands)
    for (std::int32_t r = 0; r < band->GetHeight(); ++r) stream.ReadBuffer(band->ScanLine(r), layout.rowBytes);
}

}  // namespace

void TBigBitmap::LoadFromStream(TStream& stream) {
  TSepDIB dib;
  const TDIBPixelBytes pixels = ReadDIBHeaders(dib, stream);
  if (NeedsConversion(dib.Header)) {
    ReadDIBPixels(dib, stream, pixels);
    // The conversions come before the size checks, so a file with both kinds of fault gets the
    // conversion's message. They bound their own output: the bit-field conversion by the pixel
    // bytes present, the run-length decoders by their largest decoded image.
    Normalise(dib);
    const TRowLayout layout = CheckedLayout(dib.Header, static_cast<std::int64_t>(dib.Bits.size()));
    TBitmapArray bands = MakeBands(layout, dib);
    CopyRows(bands, layout, dib.Bits.data());
    TakeBands(std::move(bands), layout.width, layout.height, PixelFormatToBBPixelFormat(layout.format));
    return;
  }
  // Stored rows go from the stream straight into the bands, with no copy of the pixel bytes in
  // between; the checks are those of the converted files, made before any band is.
  const TRowLayout layout = CheckedLayout(dib.Header, pixels.Count);
  TBitmapArray bands = MakeBands(layout, dib);
  stream.SetPosition(pixels.Start);
  ReadRows(bands, layout, stream);
  stream.SetPosition(pixels.Start + pixels.Count);  // behind the pixel bytes, as LoadDIBFromStream leaves it
  TakeBands(std::move(bands), layout.width, layout.height, PixelFormatToBBPixelFormat(layout.format));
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
