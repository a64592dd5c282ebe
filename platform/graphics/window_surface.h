#pragma once
// TWindowSurface: the pixels of a window, a 32-bit bitmap (blue, green, red, 0xFF per pixel,
// rows bottom-up as every bitmap here keeps them) with the canvas that pictures are drawn
// on. The window's paint handler shows it through platform/qt/surface_image.h.

#include <cstdint>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

class TWindowSurface {
 public:
  // A surface of the given size, filled with the canvas brush's colour (white).
  TWindowSurface(std::int32_t width, std::int32_t height);

  // New size, filled anew with the brush's colour; nothing changes on failure.
  void Resize(std::int32_t width, std::int32_t height);

  std::int32_t Width() const { return bitmap_.GetWidth(); }
  std::int32_t Height() const { return bitmap_.GetHeight(); }
  TBitmap& Bitmap() { return bitmap_; }
  TCanvas& Canvas() { return bitmap_.Canvas(); }

  // The colour of pixel (x, y), counted from the top left, as 0x00BBGGRR.
  TColor Pixel(std::int32_t x, std::int32_t y) const;

 private:
  TBitmap bitmap_;
};
