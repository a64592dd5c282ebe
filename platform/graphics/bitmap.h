#pragma once
// TBitmap: an in-memory device-independent bitmap, the band of a big bitmap and the
// surface of a window.
//
// Invariants:
//  - format is pf1bit, pf4bit, pf8bit, pf24bit or pf32bit (pfDevice is stored as pf32bit);
//  - RowBytes() = ((width * bits + 31) / 32) * 4; the pixels are one block of
//    RowBytes() * height bytes, bottom row first, so Bits() is the start of the
//    bottom row and ScanLine(height - 1) == Bits();
//  - indexed formats have a colour table of 1 .. 2^bits entries (a new bitmap or a
//    format change gives the default table of the depth, see default_color_tables.h);
//    24 and 32 bits have none;
//  - the bitmap owns its palette; for indexed formats the palette it is given also
//    becomes its colour table.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/graphic.h"
#include "platform/graphics/graphics_types.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/pixel_block.h"
#include "platform/graphics/pixel_surface.h"

class TCanvas;

class TBitmap : public TGraphic {
 public:
  TBitmap();
  ~TBitmap() override;

  std::string ClassName() const override { return "TBitmap"; }

  std::int32_t GetWidth() const override { return width_; }
  std::int32_t GetHeight() const override { return height_; }
  // The contents after a size change are undefined (here: zero bytes).
  void SetWidth(std::int32_t width) override { SetSize(width, height_); }
  void SetHeight(std::int32_t height) override { SetSize(width_, height); }
  void SetSize(std::int32_t width, std::int32_t height);
  // As SetSize, for a caller that writes every pixel before any is read: only the bytes from
  // (width x bits) div 8 to the end of each row (its padding, and a last byte that pixels
  // share with it) are zero, and the pixels are left undefined. A fresh block is then
  // touched first by the caller's own writes, not cleared beforehand.
  void SetSizeForOverwrite(std::int32_t width, std::int32_t height);
  bool GetEmpty() const override { return width_ == 0 || height_ == 0; }

  TPixelFormat GetPixelFormat() const { return format_; }
  // Changes the depth; the pixels become zero bytes and the colour table the default one.
  void SetPixelFormat(TPixelFormat format);
  int BitsPerPixel() const { return bits_; }

  // Bytes of one row, padded to a multiple of 4.
  std::int32_t RowBytes() const { return rowBytes_; }
  // RowBytes() * height.
  std::int64_t ImageSize() const { return static_cast<std::int64_t>(pixels_.Size()); }
  // Start of the pixel block, which is the bottom row (nullptr when empty).
  std::uint8_t* Bits() { return pixels_.Data(); }
  const std::uint8_t* Bits() const { return pixels_.Data(); }
  // Row y counted from the top; raises EInvalidGraphic "Scan line index out of range".
  std::uint8_t* ScanLine(std::int32_t y);
  const std::uint8_t* ScanLine(std::int32_t y) const;

  // The colour table: ColorCount() entries from ColorTable() (0 and nullptr for 24/32 bits).
  const TRGBQuad* ColorTable() const { return colorTable_.empty() ? nullptr : colorTable_.data(); }
  int ColorCount() const { return static_cast<int>(colorTable_.size()); }
  // Sets the colour table of an indexed bitmap (at most 2^bits entries are kept) and a
  // palette made from it; ignored for 24 and 32 bits.
  void SetColorTable(std::span<const TRGBQuad> table);

  const TPalette* GetPalette() const override { return palette_.IsNull() ? nullptr : &palette_; }
  // Takes ownership of palette. An indexed bitmap rebuilds its colour table from its
  // entries (at most 2^bits); the null palette leaves the colour table as it is.
  void SetPalette(TPalette palette) override;

  TCanvas& Canvas() { return *canvas_; }

  // The pixels as the blit takes them: bottom-up, rows padded to 4 bytes, with the colour
  // table. Valid until the bitmap's size, format or colour table changes.
  TPixelSurface Surface() { return MakePixelSurface(Bits(), width_, height_, bits_, true, ColorTable(), ColorCount()); }

  // A TBitmap source is copied whole (format, size, pixels, colour table, a copy of its
  // palette); nullptr makes this bitmap empty; anything else asks the source.
  void Assign(TPersistent* source) override;

  // Draws the whole bitmap into rect of canvas.
  void Draw(TCanvas& canvas, const TRect& rect) override;

  // A BMP file image: 14-byte file header, 40-byte info header, colour table, rows
  // bottom-up. Loading accepts uncompressed 1, 4, 8, 24 and 32 bits (top-down too);
  // an empty stream gives an empty bitmap. Saving an empty bitmap writes nothing.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;

 private:
  // Allocates a block for the given geometry (zeroed, or with only the row ends zeroed) and
  // installs it; nothing changes on failure.
  void Reallocate(std::int32_t width, std::int32_t height, TPixelFormat format,
                  TPixelBlock::TFill fill = TPixelBlock::TFill::Zeros);
  void ResetColorTable();

  TPixelFormat format_ = TPixelFormat::pf24bit;
  int bits_ = 24;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t rowBytes_ = 0;
  TPixelBlock pixels_;                // rowBytes_ * height_ bytes, bottom row first
  std::vector<TRGBQuad> colorTable_;  // empty for 24 and 32 bits
  TPalette palette_;
  std::unique_ptr<TCanvas> canvas_;
};

// Bits per pixel of a format (pfDevice: 32); 0 for none.
int BitsOfPixelFormat(TPixelFormat format);
// Row bytes of a row of width pixels at bits per pixel, in 64 bits.
std::int64_t BytesPerRow(std::int64_t width, int bits);
