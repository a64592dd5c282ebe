// BMP file images of a TBitmap: the plain uncompressed kind that the big bitmap's
// AssignTo writes and its Assign reads back.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/info_header.h"
#include "platform/os/exceptions.h"
#include "platform/streams/little_endian.h"
#include "platform/streams/stream.h"

namespace {

constexpr std::int64_t kFileHeaderSize = 14;
// Largest info header whose colour table still fits behind it in a 1078-byte head.
constexpr std::uint32_t kMaxInfoHeaderSize = 1076;
constexpr const char* kInvalidBitmap = "Bitmap image is not valid";

struct ParsedHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;  // absolute value
  bool topDown = false;
  TPixelFormat format = TPixelFormat::pf24bit;
  int bits = 24;
  std::vector<TRGBQuad> colors;
  std::uint32_t pixelOffset = 0;
};

TPixelFormat FormatOfBits(int bits) {
  switch (bits) {
    case 1: return TPixelFormat::pf1bit;
    case 4: return TPixelFormat::pf4bit;
    case 8: return TPixelFormat::pf8bit;
    case 24: return TPixelFormat::pf24bit;
    case 32: return TPixelFormat::pf32bit;
    default: throw EInvalidGraphic(kInvalidBitmap);
  }
}

ParsedHeader ReadHeaders(TStream& stream) {
  std::array<std::uint8_t, kFileHeaderSize + kInfoHeaderSize> head{};
  stream.ReadBuffer(head.data(), static_cast<std::int64_t>(head.size()));
  if (head[0] != 'B' || head[1] != 'M') throw EInvalidGraphic(kInvalidBitmap);
  const TBitmapInfoHeader info = ReadInfoHeader(head.data() + kFileHeaderSize);
  const std::uint32_t headerSize = info.biSize;
  if (headerSize < kInfoHeaderSize || headerSize > kMaxInfoHeaderSize) throw EInvalidGraphic(kInvalidBitmap);
  ParsedHeader h;
  h.pixelOffset = GetU32(head.data() + 10);
  const std::int32_t width = info.biWidth;
  const std::int64_t height = info.biHeight;
  h.bits = info.biBitCount;
  std::uint32_t colorsUsed = info.biClrUsed;
  h.format = FormatOfBits(h.bits);
  if (info.biCompression != 0 || width <= 0 || height == 0 || height < -INT32_MAX)
    throw EInvalidGraphic(kInvalidBitmap);
  h.width = width;
  h.height = static_cast<std::int32_t>(std::abs(height));
  h.topDown = height < 0;

  stream.Seek(headerSize - kInfoHeaderSize, TSeekOrigin::soCurrent);
  if (h.bits <= 8) {
    const std::uint32_t maxColors = 1u << h.bits;
    if (colorsUsed == 0 || colorsUsed > maxColors) colorsUsed = maxColors;
    h.colors.resize(colorsUsed);
    stream.ReadBuffer(h.colors.data(), static_cast<std::int64_t>(colorsUsed) * 4);
    for (TRGBQuad& q : h.colors) q.rgbReserved = 0;
  }
  return h;
}

}  // namespace

void TBitmap::LoadFromStream(TStream& stream) {
  const std::int64_t start = stream.GetPosition();
  if (stream.GetSize() - start <= 0) {
    SetSize(0, 0);
    return;
  }
  const ParsedHeader h = ReadHeaders(stream);
  const std::int64_t rowBytes = BytesPerRow(h.width, h.bits);
  const std::int64_t imageBytes = rowBytes * h.height;
  // Refuse before allocating: the rows must really be in the stream.
  if (stream.GetSize() - (start + h.pixelOffset) < imageBytes) throw EReadError(kReadError);

  TBitmap loaded;
  loaded.Reallocate(h.width, h.height, h.format, TPixelBlock::TFill::ForOverwrite);  // every row is read
  if (h.bits <= 8) loaded.SetColorTable(h.colors);
  stream.SetPosition(start + h.pixelOffset);
  if (!h.topDown) {
    stream.ReadBuffer(loaded.pixels_.Data(), imageBytes);
  } else {
    for (std::int32_t y = 0; y < h.height; ++y) stream.ReadBuffer(loaded.ScanLine(y), rowBytes);
  }
  pixels_ = std::move(loaded.pixels_);
  colorTable_ = std::move(loaded.colorTable_);
  palette_ = std::move(loaded.palette_);
  width_ = loaded.width_;
  height_ = loaded.height_;
  format_ = loaded.format_;
  bits_ = loaded.bits_;
  rowBytes_ = loaded.rowBytes_;
  SetPaletteModified(true);
  Changed();
}

void TBitmap::SaveToStream(TStream& stream) const {
  if (GetEmpty()) return;
  const auto colorBytes = static_cast<std::uint32_t>(colorTable_.size() * 4);
  const std::uint32_t pixelOffset = static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize) + colorBytes;
  std::vector<std::uint8_t> head(pixelOffset, 0);
  head[0] = 'B';
  head[1] = 'M';
  PutU32(&head[2], static_cast<std::uint32_t>(pixelOffset + pixels_.Size()));
  PutU32(&head[10], pixelOffset);
  TBitmapInfoHeader info;
  info.biSize = kInfoHeaderSize;
  info.biWidth = width_;
  info.biHeight = height_;
  info.biPlanes = 1;
  info.biBitCount = static_cast<std::uint16_t>(bits_);
  info.biClrUsed = static_cast<std::uint32_t>(colorTable_.size());
  WriteInfoHeader(info, &head[kFileHeaderSize]);
  if (!colorTable_.empty()) std::memcpy(&head[kFileHeaderSize + kInfoHeaderSize], colorTable_.data(), colorBytes);
  stream.WriteBuffer(head.data(), static_cast<std::int64_t>(head.size()));
  stream.WriteBuffer(pixels_.Data(), static_cast<std::int64_t>(pixels_.Size()));
}
