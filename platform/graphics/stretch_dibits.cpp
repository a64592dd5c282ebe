#include "platform/graphics/stretch_dibits.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/graphics/blit.h"
#include "platform/graphics/info_header.h"
#include "platform/os/exceptions.h"

namespace {

[[noreturn]] void Refuse(const char* problem) { throw EInvalidGraphic(std::string("StretchDIBits: ") + problem); }

TBitmapInfoHeader ParseHeader(std::span<const std::uint8_t> info) {
  if (info.size() < std::size_t{kInfoHeaderSize}) Refuse("Bitmap info shorter than its header");
  const TBitmapInfoHeader header = ReadInfoHeader(info.data());
  if (header.biSize < std::uint32_t{kInfoHeaderSize} || header.biSize > info.size())
    Refuse("Invalid bitmap info header size");
  if (header.biWidth < 0 || header.biHeight == std::numeric_limits<std::int32_t>::min()) Refuse("Invalid bitmap size");
  if (header.biPlanes != 1) Refuse("Invalid plane count");
  const auto bits = header.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) Refuse("Unsupported bit count");
  if (header.biCompression != 0) Refuse("Unsupported compression");
  return header;
}

// Copies the colour table out of the info bytes (which need not be aligned for TRGBQuad).
int ReadColorTable(const TBitmapInfoHeader& header, std::span<const std::uint8_t> info,
                   std::array<TRGBQuad, 256>& table) {
  if (header.biBitCount > 8) return 0;
  const std::uint32_t possible = 1u << header.biBitCount;
  const std::uint32_t count = header.biClrUsed == 0 ? possible : std::min(header.biClrUsed, possible);
  if (std::uint64_t{header.biSize} + std::uint64_t{count} * 4 > info.size())
    Refuse("Colour table beyond the bitmap info");
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = header.biSize + 4 * std::size_t{i};
    table[i] = TRGBQuad{info[at], info[at + 1], info[at + 2], info[at + 3]};
  }
  return static_cast<int>(count);
}

bool FitsInt32(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

void StretchDIBits(const TPixelSurface& dest, const TRect& clip, std::int32_t xDest, std::int32_t yDest,
                   std::int32_t destWidth, std::int32_t destHeight, std::int32_t xSrc, std::int32_t ySrc,
                   std::int32_t srcWidth, std::int32_t srcHeight, std::span<const std::uint8_t> bits,
                   std::span<const std::uint8_t> bitmapInfo, TCopyMode copyMode, TColorReducer* reducer) {
  const TBitmapInfoHeader header = ParseHeader(bitmapInfo);
  std::array<TRGBQuad, 256> table{};
  const int colorCount = ReadColorTable(header, bitmapInfo, table);

  const bool bottomUp = header.biHeight > 0;
  const std::int64_t height = bottomUp ? header.biHeight : -std::int64_t{header.biHeight};
  const std::int64_t rowBytes = PixelRowBytes(header.biWidth, header.biBitCount, 4);
  if (rowBytes < 0) Refuse("Invalid bitmap size");
  if (rowBytes * height > static_cast<std::int64_t>(bits.size())) Refuse("Bits shorter than the bitmap");

  if (srcWidth < 0 || srcHeight < 0) throw ERangeError("StretchDIBits: Negative source size");
  const std::int64_t sourceBottom = std::int64_t{ySrc} + srcHeight;  // rows from the origin row
  if (xSrc < 0 || ySrc < 0 || std::int64_t{xSrc} + srcWidth > header.biWidth || sourceBottom > height)
    throw ERangeError("StretchDIBits: Source rectangle outside the bitmap");
  const std::int64_t destRight = std::int64_t{xDest} + destWidth;
  const std::int64_t destBottom = std::int64_t{yDest} + destHeight;
  if (!FitsInt32(destRight) || !FitsInt32(destBottom))
    throw ERangeError("StretchDIBits: Destination rectangle out of range");

  // The source as a surface. It is only read, never written.
  TPixelSurface source;
  source.Bits = const_cast<std::uint8_t*>(bits.data());
  source.Width = header.biWidth;
  source.Height = static_cast<std::int32_t>(height);
  source.BitsPerPixel = header.biBitCount;
  source.Stride = static_cast<std::ptrdiff_t>(rowBytes);
  source.BottomUp = bottomUp;
  source.ColorTable = table.data();
  source.ColorCount = colorCount;

  // Rows counted from the top of the picture.
  const std::int64_t top = bottomUp ? height - sourceBottom : ySrc;
  const TRect sourceRect{xSrc, static_cast<std::int32_t>(top), xSrc + srcWidth,
                         static_cast<std::int32_t>(top + srcHeight)};
  const TRect destRect{xDest, yDest, static_cast<std::int32_t>(destRight), static_cast<std::int32_t>(destBottom)};
  StretchBlit(dest, destRect, source, sourceRect, clip, copyMode, reducer);
}
