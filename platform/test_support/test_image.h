#pragma once
// Test helper: a small image that owns its pixel block and colour table and describes
// itself as a TPixelSurface. Pixels are read and written here by plain per-pixel code,
// independent of the blit's row kernels, so tests can check the blit against it.

#include <cstdint>
#include <vector>

#include "platform/graphics/graphics_types.h"
#include "platform/graphics/pixel_surface.h"

namespace testing_support {

class TestImage {
 public:
  TestImage(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel, std::vector<TRGBQuad> table = {},
            bool bottomUp = true, std::uint8_t fill = 0)
      : table_(std::move(table)) {
    surface_ = MakePixelSurface(nullptr, width, height, bitsPerPixel, bottomUp);
    bytes_.assign(static_cast<std::size_t>(surface_.Stride) * static_cast<std::size_t>(height), fill);
    surface_.Bits = bytes_.data();
    surface_.ColorTable = table_.data();
    surface_.ColorCount = static_cast<std::int32_t>(table_.size());
  }

  TestImage(const TestImage& other) : table_(other.table_), bytes_(other.bytes_), surface_(other.surface_) {
    surface_.Bits = bytes_.data();
    surface_.ColorTable = table_.data();
  }
  TestImage& operator=(const TestImage&) = delete;

  const TPixelSurface& Surface() const { return surface_; }
  std::int32_t Width() const { return surface_.Width; }
  std::int32_t Height() const { return surface_.Height; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  const std::vector<TRGBQuad>& Table() const { return table_; }

  // Indexed pixels.
  std::uint32_t Index(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* row = surface_.Row(y);
    switch (surface_.BitsPerPixel) {
      case 1: return (row[x / 8] >> (7 - x % 8)) & 1u;
      case 4: return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0Fu;
      default: return row[x];
    }
  }
  void SetIndex(std::int32_t x, std::int32_t y, std::uint32_t index) {
    std::uint8_t* row = surface_.Row(y);
    switch (surface_.BitsPerPixel) {
      case 1: {
        const std::uint8_t bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
        row[x / 8] = static_cast<std::uint8_t>(index & 1u ? row[x / 8] | bit : row[x / 8] & ~bit);
        break;
      }
      case 4:
        row[x / 2] = static_cast<std::uint8_t>(x % 2 == 0 ? (row[x / 2] & 0x0F) | (index << 4)
                                                          : (row[x / 2] & 0xF0) | (index & 0x0F));
        break;
      default: row[x] = static_cast<std::uint8_t>(index);
    }
  }

  // The colour of any pixel as red << 16 | green << 8 | blue; black for an index beyond
  // the table.
  std::uint32_t Colour(std::int32_t x, std::int32_t y) const {
    if (surface_.BitsPerPixel <= 8) {
      const std::uint32_t index = Index(x, y);
      if (index >= table_.size()) return 0;
      const TRGBQuad& q = table_[index];
      return (std::uint32_t{q.rgbRed} << 16) | (std::uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
    }
    const std::uint8_t* p = surface_.Row(y) + x * (surface_.BitsPerPixel / 8);
    return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
  }
  // For 24- and 32-bit images.
  void SetColour(std::int32_t x, std::int32_t y, std::uint32_t colour) {
    std::uint8_t* p = surface_.Row(y) + x * (surface_.BitsPerPixel / 8);
    p[0] = static_cast<std::uint8_t>(colour);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour >> 16);
  }

  // The pixel value (index or colour), whatever the format.
  std::uint32_t Value(std::int32_t x, std::int32_t y) const {
    return surface_.BitsPerPixel <= 8 ? Index(x, y) : Colour(x, y);
  }

 private:
  std::vector<TRGBQuad> table_;
  std::vector<std::uint8_t> bytes_;
  TPixelSurface surface_;
};

inline TRGBQuad Quad(std::uint32_t colour) {
  return TRGBQuad{static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                  static_cast<std::uint8_t>(colour >> 16), 0};
}

}  // namespace testing_support
