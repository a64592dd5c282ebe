// 16- and 32-bit pixels with colour masks to 24-bit rows.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "bigbitmap/dib_utils.h"
#include "platform/streams/little_endian.h"

namespace {

// A mask reduced to 8 significant bits: value = (pixel & mask) shifted right by shift
// (left when negative) lies in 0..normalised, and value * 255 / normalised is the channel.
struct TChannel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t normalised = 0;

  std::uint8_t Of(std::uint32_t pixel) const {
    const std::uint32_t bits = pixel & mask;
    const std::uint32_t value = shift >= 0 ? bits >> shift : bits << -shift;
    return static_cast<std::uint8_t>(value * 255 / normalised);
  }
};

TChannel ChannelOf(std::uint32_t mask) {
  TChannel c{mask, 0, mask};
  while (c.normalised >= 256) {
    c.normalised /= 2;
    ++c.shift;
  }
  while (c.normalised < 128) {
    c.normalised *= 2;
    --c.shift;
  }
  return c;
}

}  // namespace

void ConvertBitFieldsTo24BitRGB(const TSepDIB& src, TSepDIB& dst) {
  const TBitmapInfoHeader& h = src.Header;
  if (h.biWidth < 0) throw EDIBUtilsError("ConvertBitFieldsTo24BitRGB: Invalid Width");
  const bool is16 = h.biBitCount == 16;
  const std::int64_t width = h.biWidth;
  const std::int64_t rows = std::llabs(std::int64_t{h.biHeight});
  const std::int64_t srcStride = is16 ? (2 * width + 3) / 4 * 4 : 4 * width;
  const std::int64_t dstStride = (3 * width + 3) / 4 * 4;

  std::uint32_t masks[3];
  if (h.biCompression != BI_RGB) {
    for (int i = 0; i < 3; ++i) masks[i] = GetU32(src.ColorTable.data() + 4 * i);
  } else if (is16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else {
    masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
  }
  if (masks[0] == 0 || masks[1] == 0 || masks[2] == 0) throw EDIBUtilsError("TBigBitmap.LoadFromStream: Invalid Masks");
  // Refuse before any row is touched: every source row must be there. This also bounds the
  // output, which is at most twice the pixel bytes present.
  const auto available = static_cast<std::int64_t>(src.Bits.size());
  if (srcStride != 0 && rows > available / srcStride)
    throw EDIBUtilsError("ConvertBitFieldsTo24BitRGB: Pixel Data is too short");
  const TChannel red = ChannelOf(masks[0]), green = ChannelOf(masks[1]), blue = ChannelOf(masks[2]);

  TDynamicByteArray out;
  try {
    out.assign(static_cast<std::size_t>(dstStride * rows), 0);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(kOutOfMemory);
  }
  // A width of 0 has rows of no bytes, however many the header announces: nothing to convert.
  for (std::int64_t r = 0; width > 0 && r < rows; ++r) {
    const std::uint8_t* in = src.Bits.data() + r * srcStride;
    std::uint8_t* o = out.data() + r * dstStride;
    for (std::int64_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = is16 ? GetU16(in + 2 * x) : GetU32(in + 4 * x);
      o[3 * x] = blue.Of(pixel);
      o[3 * x + 1] = green.Of(pixel);
      o[3 * x + 2] = red.Of(pixel);
    }
  }

  dst.Header = src.Header;
  dst.ColorTable = src.ColorTable;
  if (h.biCompression == BI_BITFIELDS) {
    std::memmove(dst.ColorTable.data(), dst.ColorTable.data() + 12, 256 * 4);
  }
  dst.Header.biCompression = BI_RGB;
  dst.Header.biBitCount = 24;
  dst.Header.biSizeImage = 0;
  dst.Bits = std::move(out);
}
