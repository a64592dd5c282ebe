#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/graphics/canvas.h"
#include "platform/graphics/default_color_tables.h"
#include "platform/os/exceptions.h"

namespace {

// Largest pixel block a single bitmap may hold.
constexpr std::int64_t kMaxImageBytes = std::int64_t{1} << 31;

TPixelFormat Normalised(TPixelFormat format) {
  return format == TPixelFormat::pfDevice ? TPixelFormat::pf32bit : format;
}

}  // namespace

int BitsOfPixelFormat(TPixelFormat format) {
  switch (format) {
    case TPixelFormat::pf1bit: return 1;
    case TPixelFormat::pf4bit: return 4;
    case TPixelFormat::pf8bit: return 8;
    case TPixelFormat::pf24bit: return 24;
    case TPixelFormat::pfDevice:
    case TPixelFormat::pf32bit: return 32;
  }
  return 0;
}

std::int64_t BytesPerRow(std::int64_t width, int bits) { return (width * bits + 31) / 32 * 4; }

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::~TBitmap() = default;

void TBitmap::Reallocate(std::int32_t width, std::int32_t height, TPixelFormat format, TPixelBlock::TFill fill) {
  if (width < 0 || height < 0) throw EInvalidGraphic("TBitmap: negative size");
  const int bits = BitsOfPixelFormat(format);
  if (bits == 0) throw EInvalidGraphic("TBitmap: invalid pixel format");
  const std::int64_t rowBytes = BytesPerRow(width, bits);
  // rowBytes < 2^36 and height < 2^31, so compare by division before multiplying.
  if (height != 0 && rowBytes > kMaxImageBytes / height) throw EInvalidGraphic("TBitmap: image too large");
  const std::int64_t size = rowBytes * height;
  TPixelBlock pixels(static_cast<std::size_t>(size), fill);
  if (fill == TPixelBlock::TFill::ForOverwrite) {
    const std::int64_t used = std::int64_t{width} * bits / 8;  // bytes that hold only pixels
    for (std::int64_t row = 0; row < height && used < rowBytes; ++row)
      std::memset(pixels.Data() + row * rowBytes + used, 0, static_cast<std::size_t>(rowBytes - used));
  }
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
  format_ = format;
  bits_ = bits;
  rowBytes_ = static_cast<std::int32_t>(rowBytes);
}

void TBitmap::SetSize(std::int32_t width, std::int32_t height) {
  Reallocate(width, height, format_);
  Changed();
}

void TBitmap::SetSizeForOverwrite(std::int32_t width, std::int32_t height) {
  Reallocate(width, height, format_, TPixelBlock::TFill::ForOverwrite);
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  format = Normalised(format);
  if (format == format_) return;
  Reallocate(width_, height_, format);
  ResetColorTable();
  Changed();
}

void TBitmap::ResetColorTable() {
  const std::span<const TRGBQuad> table = DefaultColorTable(bits_);
  colorTable_.assign(table.begin(), table.end());
  palette_ = CreatePalette(TLogPalette{0x300, PaletteEntriesOf(colorTable_)});
}

std::uint8_t* TBitmap::ScanLine(std::int32_t y) {
  return const_cast<std::uint8_t*>(static_cast<const TBitmap&>(*this).ScanLine(y));
}

const std::uint8_t* TBitmap::ScanLine(std::int32_t y) const {
  if (y < 0 || y >= height_ || width_ == 0) throw EInvalidGraphic("Scan line index out of range");
  return pixels_.Data() + static_cast<std::ptrdiff_t>(height_ - 1 - y) * rowBytes_;
}

void TBitmap::SetColorTable(std::span<const TRGBQuad> table) {
  if (bits_ > 8) return;
  const std::size_t count = std::min<std::size_t>(table.size(), std::size_t{1} << bits_);
  colorTable_.assign(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(count));
  palette_ = CreatePalette(TLogPalette{0x300, PaletteEntriesOf(colorTable_)});
  SetPaletteModified(true);
  Changed();
}

void TBitmap::SetPalette(TPalette palette) {
  if (bits_ <= 8 && !palette.IsNull()) {
    const std::span<const TPaletteEntry> entries = palette.Entries();
    const std::size_t count = std::min<std::size_t>(entries.size(), std::size_t{1} << bits_);
    colorTable_ = ColorTableOf(entries.first(count));
  }
  palette_ = std::move(palette);
  SetPaletteModified(true);
  Changed();
}

void TBitmap::Assign(TPersistent* source) {
  if (source == this) return;
  if (source == nullptr) {
    SetSize(0, 0);
    return;
  }
  if (auto* other = dynamic_cast<TBitmap*>(source)) {
    // Copy into locals first so that a failed allocation leaves this bitmap whole.
    TPixelBlock pixels = other->pixels_.Clone();
    std::vector<TRGBQuad> table;
    try {
      table = other->colorTable_;
    } catch (const std::bad_alloc&) {
      throw EOutOfMemory(kOutOfMemory);
    }
    TPalette palette = other->palette_.Clone();
    pixels_ = std::move(pixels);
    colorTable_ = std::move(table);
    palette_ = std::move(palette);
    width_ = other->width_;
    height_ = other->height_;
    format_ = other->format_;
    bits_ = other->bits_;
    rowBytes_ = other->rowBytes_;
    SetPaletteModified(true);
    Changed();
    return;
  }
  TGraphic::Assign(source);
}
