#include "platform/graphics/canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"

namespace {

std::uint8_t RedOf(TColor c) { return static_cast<std::uint8_t>(c & 0xFF); }
std::uint8_t GreenOf(TColor c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
std::uint8_t BlueOf(TColor c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

// Writes pixel x of a 1- or 4-bit row.
void SetPackedPixel(std::uint8_t* row, int bits, std::int32_t x, unsigned index) {
  if (bits == 1) {
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (x % 8));
    row[x / 8] = static_cast<std::uint8_t>(index ? row[x / 8] | mask : row[x / 8] & ~mask);
  } else {
    const int shift = (x % 2 == 0) ? 4 : 0;
    row[x / 2] = static_cast<std::uint8_t>((row[x / 2] & ~(0x0F << shift)) | ((index & 0x0F) << shift));
  }
}

// Fills pixels [left, right) of one row with the given colour or index.
void FillRow(std::uint8_t* row, int bits, std::int32_t left, std::int32_t right, TColor color, unsigned index) {
  switch (bits) {
    case 1:
    case 4:
      for (std::int32_t x = left; x < right; ++x) SetPackedPixel(row, bits, x, index);
      break;
    case 8: std::memset(row + left, static_cast<int>(index), static_cast<std::size_t>(right - left)); break;
    default: {  // 24 and 32 bits: blue, green, red (, spare)
      const int step = bits / 8;
      for (std::int32_t x = left; x < right; ++x) {
        std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * step;
        p[0] = BlueOf(color);
        p[1] = GreenOf(color);
        p[2] = RedOf(color);
        if (step == 4) p[3] = 0xFF;  // opaque, as the blit writes it
      }
    }
  }
}

}  // namespace

int NearestColorIndex(const TRGBQuad* table, int count, TColor color) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < count; ++i) {
    const long dr = static_cast<long>(table[i].rgbRed) - RedOf(color);
    const long dg = static_cast<long>(table[i].rgbGreen) - GreenOf(color);
    const long db = static_cast<long>(table[i].rgbBlue) - BlueOf(color);
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

TPoint TCanvas::SetWindowOrg(TPoint origin) {
  const TPoint previous = windowOrg_;
  windowOrg_ = origin;
  return previous;
}

TRect TCanvas::ClipBox() const {
  return Rect(windowOrg_.X, windowOrg_.Y, windowOrg_.X + target_->GetWidth(), windowOrg_.Y + target_->GetHeight());
}

void TCanvas::FillRect(const TRect& rect) {
  if (brush_.Style == TBrushStyle::bsClear || target_->GetEmpty()) return;
  // Device coordinates in 64 bits: a logical rectangle near the int32 limits must not wrap.
  const std::int64_t left = std::max<std::int64_t>(std::int64_t{rect.Left} - windowOrg_.X, 0);
  const std::int64_t top = std::max<std::int64_t>(std::int64_t{rect.Top} - windowOrg_.Y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{rect.Right} - windowOrg_.X, target_->GetWidth());
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{rect.Bottom} - windowOrg_.Y, target_->GetHeight());
  if (left >= right || top >= bottom) return;

  const int bits = target_->BitsPerPixel();
  const unsigned index =
      bits <= 8 ? static_cast<unsigned>(NearestColorIndex(target_->ColorTable(), target_->ColorCount(), brush_.Color))
                : 0;
  const auto l = static_cast<std::int32_t>(left);
  const auto r = static_cast<std::int32_t>(right);
  const bool wholeRows = l == 0 && r == target_->GetWidth();
  std::uint8_t* first = target_->ScanLine(static_cast<std::int32_t>(top));
  FillRow(first, bits, l, r, brush_.Color, index);
  for (auto y = static_cast<std::int32_t>(top) + 1; y < bottom; ++y) {
    std::uint8_t* row = target_->ScanLine(y);
    if (wholeRows)
      std::memcpy(row, first, static_cast<std::size_t>(target_->RowBytes()));
    else
      FillRow(row, bits, l, r, brush_.Color, index);
  }
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, TGraphic& graphic) {
  if (graphic.GetEmpty()) return;
  backgroundColor_ = brush_.Color;
  textColor_ = font_.Color;
  const TRect rect = Rect(x, y, static_cast<std::int32_t>(std::int64_t{x} + graphic.GetWidth()),
                          static_cast<std::int32_t>(std::int64_t{y} + graphic.GetHeight()));
  graphic.Draw(*this, rect);
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic& graphic) {
  if (graphic.GetEmpty()) return;
  graphic.Draw(*this, rect);
}
