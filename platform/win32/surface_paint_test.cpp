#include "platform/win32/surface_paint.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/graphics/window_surface.h"
#include "platform/os/exceptions.h"

namespace {

constexpr int kTargetWidth = 7;
constexpr int kTargetHeight = 5;
constexpr std::uint32_t kUntouched = 0x123456;

// A 32-bit device-independent section, top row first, every pixel kUntouched, with a device
// context that draws into it.
class TTargetSection {
 public:
  TTargetSection() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kTargetWidth;
    info.bmiHeader.biHeight = -kTargetHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    section_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), nullptr, 0);
    old_ = SelectObject(dc_, section_);
    for (int i = 0; i < kTargetWidth * kTargetHeight; ++i) pixels_[i] = kUntouched;
  }
  ~TTargetSection() {
    SelectObject(dc_, old_);
    DeleteObject(section_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  // 0x00RRGGBB, as the section stores blue, green, red.
  std::uint32_t Pixel(int x, int y) const {
    GdiFlush();
    return pixels_[y * kTargetWidth + x] & 0xFFFFFF;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP section_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
};

// 0x00BBGGRR as the surface reports a pixel, turned into the section's 0x00RRGGBB.
std::uint32_t AsSectionPixel(TColor colour) {
  return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

}  // namespace

// The surface lands the right way up, in its colours, at its place; what lies outside it, or
// outside the target, is left alone.
TEST(PaintSurface, DrawsTheSurfaceUprightAtItsPlace) {
  struct TCase {
    const char* name;
    int width, height, x, y;
  } cases[] = {
      {"the whole target", kTargetWidth, kTargetHeight, 0, 0},
      {"inside, odd sizes", 3, 2, 1, 2},
      {"over the right and bottom edges", 4, 3, 5, 3},
      {"over the left and top edges", 4, 3, -2, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TWindowSurface surface(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
      std::uint8_t* row = surface.Bitmap().ScanLine(y);
      for (int x = 0; x < c.width; ++x) {
        row[4 * x] = static_cast<std::uint8_t>(10 + x);           // blue
        row[4 * x + 1] = static_cast<std::uint8_t>(100 + y);      // green
        row[4 * x + 2] = static_cast<std::uint8_t>(200 + x + y);  // red
      }
    }
    TTargetSection target;
    PaintSurface(target.Dc(), c.x, c.y, surface.Bitmap());
    for (int y = 0; y < kTargetHeight; ++y)
      for (int x = 0; x < kTargetWidth; ++x) {
        const int sx = x - c.x, sy = y - c.y;
        const bool inside = sx >= 0 && sx < c.width && sy >= 0 && sy < c.height;
        EXPECT_EQ(target.Pixel(x, y), inside ? AsSectionPixel(surface.Pixel(sx, sy)) : kUntouched) << x << ", " << y;
      }
  }
}

TEST(PaintSurface, RefusesABitmapThatIsNot32Bit) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf24bit);
  bitmap.SetSize(2, 2);
  TTargetSection target;
  EXPECT_THROW(PaintSurface(target.Dc(), 0, 0, bitmap), EInvalidGraphic);
  EXPECT_EQ(target.Pixel(0, 0), kUntouched);
}
