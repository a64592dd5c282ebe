#pragma once
// TBigBitmap: an image kept as a vertical stack of horizontal bands, each an ordinary
// TBitmap of at most 8 MiB of pixels, that looks like one bitmap: one size, one pixel
// format, one palette (band 0's), a row pointer for every image row, and one canvas
// (TBigBitmapCanvas) that takes drawing calls in image coordinates.
//
// Band geometry, kept by every operation:
//  - Width > 0 and Height > 0 exactly when there are bands;
//  - row bytes R = ((Width * bits + 31) / 32) * 4 < 65280;
//  - band height H0 = min(8388608 / R, Height); bands 0 .. n-2 have H0 rows, the last
//    the rest; image row y is row y % H0 of band y / H0;
//  - every band has width Width, the format of PixelFormat and its own palette.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphic.h"
#include "platform/os/exceptions.h"
#include "platform/os/global_memory.h"

class EBigBitmapError : public Exception {
 public:
  using Exception::Exception;
};

// The library's pixel formats: bits per pixel 1, 4, 8, 24. A plain byte: other values
// can be stored and are refused where they are used.
enum TBBPixelFormat : std::uint8_t { bbpf1bit = 0, bbpf4bit = 1, bbpf8bit = 2, bbpf24bit = 3 };
// How TBigBitmap::Draw renders the image. A plain byte: other values are refused by Draw.
enum TBBDrawMode : std::uint8_t { bbdmStretch = 0, bbdmSampled = 1 };

inline constexpr std::int64_t kBandBytes = 8388608;  // most pixel bytes of one band
inline constexpr std::int64_t kMaxRowBytes = 65280;  // row bytes must stay below this

// pf1bit, pf4bit, pf8bit, pf24bit; raises "BBPixelFormatToPixelFormat: Invalid Pixel Format".
TPixelFormat BBPixelFormatToPixelFormat(TBBPixelFormat format);
// The inverse; raises "PixelFormatToBBPixelFormat: Invalid Pixel Format".
TBBPixelFormat PixelFormatToBBPixelFormat(TPixelFormat format);

class TBigBitmap;

// The drawing canvas of a big bitmap: replays each call on every band, with band i's
// window origin at (0, i * H0) so that image coordinates land on the right band rows.
class TBigBitmapCanvas {
 public:
  explicit TBigBitmapCanvas(TBigBitmap& bitmap) : bitmap_(&bitmap) {}
  TBigBitmapCanvas(const TBigBitmapCanvas&) = delete;
  TBigBitmapCanvas& operator=(const TBigBitmapCanvas&) = delete;

  TBigBitmap& Bitmap() const { return *bitmap_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }
  TPen& Pen() { return pen_; }
  std::int32_t TextFlags() const { return textFlags_; }
  void SetTextFlags(std::int32_t flags) { textFlags_ = flags; }
  TCopyMode CopyMode() const { return copyMode_; }
  void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }

  // Pushes copies of the tools into every band canvas and shifts band i's origin to (0, i * H0).
  void SetupBands();
  // Puts every band's origin back to (0, 0).
  void RestoreBands();
  // Draws graphic at image point (x, y) on every band, then raises Changed on the bitmap.
  void Draw(std::int32_t x, std::int32_t y, TGraphic& graphic);
  // Draws graphic scaled into rect (image coordinates) on every band, then raises Changed.
  void StretchDraw(const TRect& rect, TGraphic& graphic);
  // Moves every band canvas's pen to image point (x, y).
  void MoveTo(std::int32_t x, std::int32_t y);

 private:
  TBigBitmap* bitmap_;  // not owned: the bitmap owns this canvas
  TBrush brush_;        // solid white
  TFont font_;
  TPen pen_;
  std::int32_t textFlags_ = 0;
  TCopyMode copyMode_ = cmSrcCopy;
};

class TBigBitmap : public TGraphic {
 public:
  using TBitmapArray = std::vector<std::unique_ptr<TBitmap>>;

  TBigBitmap();
  ~TBigBitmap() override;

  std::string ClassName() const override { return "TBigBitmap"; }

  std::int32_t GetWidth() const override { return width_; }
  std::int32_t GetHeight() const override { return height_; }
  bool GetEmpty() const override { return width_ == 0 || height_ == 0; }
  // Each setter rebuilds all bands (a white image), even when the value does not change.
  void SetWidth(std::int32_t width) override { SetBitmaps(width, height_, pixelFormat_); }
  void SetHeight(std::int32_t height) override { SetBitmaps(width_, height, pixelFormat_); }
  TBBPixelFormat GetPixelFormat() const { return pixelFormat_; }
  void SetPixelFormat(TBBPixelFormat format) { SetBitmaps(width_, height_, format); }
  TBBDrawMode GetDrawMode() const { return drawMode_; }
  void SetDrawMode(TBBDrawMode mode);

  // Builds white bands for the size and format; all or nothing.
  void SetBitmaps(std::int32_t width, std::int32_t height, TBBPixelFormat format);
  // Frees every band; the sizes and format stay as they are (callers set them next). Until
  // then GetScanline and the savers raise EBigBitmapError and Draw draws nothing.
  void FreeBitmaps() { bands_.clear(); }

  // First byte of image row y (0 = top), valid until the bands are rebuilt.
  std::uint8_t* GetScanline(std::int32_t y);

  // Band 0's palette, owned by the band; nullptr without bands.
  const TPalette* GetPalette() const override;
  // Gives every band a copy of palette and deletes palette itself.
  void SetPalette(TPalette palette) override;

  TBigBitmapCanvas& Canvas() { return *canvas_; }
  const TBitmapArray& Bands() const { return bands_; }

  // From a TBigBitmap (band copies), the clipboard (its CF_DIB block), a TBitmap (through a
  // BMP stream) or nullptr (empty).
  void Assign(TPersistent* source) override;

  // Renders the whole image into rect of canvas by DrawMode.
  void Draw(TCanvas& canvas, const TRect& rect) override;

  // BMP file images: any that the DIB reader accepts in; uncompressed, bottom-up,
  // 40-byte info header out. A failed load keeps the old image.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) const override;

  // Same class, size, format, colour table and row bytes (padding included) as graphic: the
  // same bytes that SaveToStream writes, compared band by band without writing them.
  bool Equals(const TGraphic* graphic) const override;

  // The clipboard's packed device-independent bitmap (CF_DIB) in and out, through the BMP
  // reader and writer (big_bitmap_clipboard.cpp). The palette arguments are not used.
  // A failed load keeps the old image; a failed save frees the block it allocated.
  void LoadFromClipboardFormat(std::uint16_t format, TGlobalMemory& data, const TPalette* palette) override;
  void SaveToClipboardFormat(std::uint16_t& format, TGlobalMemory& data, TPalette& palette) const override;

  // 1, 4, 8, 24; raises "TBigBitmap.GetPixelBits: Invalid Pixel Format".
  static int GetPixelBits(TBBPixelFormat format);
  // Row bytes of the current width and format.
  std::int64_t RowBytes() const;

 protected:
  // To a TBitmap through a BMP stream; anything else raises EConvertError.
  void AssignTo(TPersistent& dest) const override;
  // A form's block of the picture: an empty block (what an empty bitmap writes) makes the
  // bitmap empty; any other goes through LoadFromStream.
  void ReadData(TStream& stream) override;

 private:
  // Sampled mode of Draw (big_bitmap_sampled.cpp); clip is the canvas's clip box.
  void DrawSampled(TCanvas& canvas, const TRect& rect, const TRect& clip);
  // Installs a complete new band set with its size and format.
  void TakeBands(TBitmapArray bands, std::int32_t width, std::int32_t height, TBBPixelFormat format);

  TBitmapArray bands_;  // top band first
  TBBPixelFormat pixelFormat_ = bbpf8bit;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;                   // never negative
  std::unique_ptr<TBigBitmapCanvas> canvas_;  // declared after bands_: freed before them
  TBBDrawMode drawMode_ = bbdmStretch;
};

// Band height and count of an image of the given row bytes (> 0) and height (> 0).
struct TBandGeometry {
  std::int32_t bandHeight;
  std::int32_t bandCount;
};
TBandGeometry BandGeometryOf(std::int64_t rowBytes, std::int32_t height);
