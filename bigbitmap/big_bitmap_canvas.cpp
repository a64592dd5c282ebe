// TBigBitmapCanvas: drawing calls in image coordinates, replayed on every band.

#include "bigbitmap/big_bitmap.h"

void TBigBitmapCanvas::SetupBands() {
  const auto& bands = bitmap_->Bands();
  if (bands.empty()) return;
  const std::int32_t bandHeight = bands[0]->GetHeight();
  for (std::size_t i = 0; i < bands.size(); ++i) {
    TCanvas& canvas = bands[i]->Canvas();
    canvas.Font() = font_;
    canvas.Brush() = brush_;
    canvas.Pen() = pen_;
    canvas.SetCopyMode(copyMode_);
    canvas.SetTextFlags(textFlags_);
    canvas.SetWindowOrg(TPoint{0, static_cast<std::int32_t>(i) * bandHeight});
  }
}

void TBigBitmapCanvas::RestoreBands() {
  for (const auto& band : bitmap_->Bands()) band->Canvas().SetWindowOrg(TPoint{0, 0});
}

void TBigBitmapCanvas::Draw(std::int32_t x, std::int32_t y, TGraphic& graphic) {
  SetupBands();
  for (const auto& band : bitmap_->Bands()) band->Canvas().Draw(x, y, graphic);
  RestoreBands();
  bitmap_->Changed();
}

void TBigBitmapCanvas::StretchDraw(const TRect& rect, TGraphic& graphic) {
  SetupBands();
  for (const auto& band : bitmap_->Bands()) band->Canvas().StretchDraw(rect, graphic);
  RestoreBands();
  bitmap_->Changed();
}

void TBigBitmapCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  SetupBands();
  for (const auto& band : bitmap_->Bands()) band->Canvas().MoveTo(x, y);
  RestoreBands();
}
