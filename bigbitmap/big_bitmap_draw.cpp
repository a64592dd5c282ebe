// TBigBitmap::Draw: rendering the whole banded image into a rectangle of a canvas.

#include "bigbitmap/big_bitmap.h"
#include "platform/graphics/gdi.h"

namespace {

// Each band stretched into its share of the rectangle; the canvas clips what falls outside.
void DrawStretched(const std::vector<std::unique_ptr<TBitmap>>& bands, std::int32_t height, TCanvas& canvas,
                   const TRect& rect) {
  const std::int64_t dh = std::int64_t{rect.Bottom} - rect.Top;
  if (rect.Right == rect.Left || dh == 0) return;
  std::int64_t top = 0;
  for (const auto& band : bands) {
    const std::int64_t bottom = top + band->GetHeight();
    const TRect share{rect.Left, static_cast<std::int32_t>(rect.Top + top * dh / height), rect.Right,
                      static_cast<std::int32_t>(rect.Top + bottom * dh / height)};
    canvas.StretchDraw(share, *band);
    top = bottom;
  }
}

}  // namespace

void TBigBitmap::Draw(TCanvas& canvas, const TRect& rect) {
  if (GetEmpty() || bands_.empty()) return;  // no bands after FreeBitmaps: nothing to draw
  const TRect clip = GetClipBox(canvas);
  // The bands serve as sources: they get the canvas's tools and origin (0, 0).
  canvas_->SetupBands();
  canvas_->RestoreBands();
  switch (drawMode_) {
    case bbdmStretch: DrawStretched(bands_, height_, canvas, rect); return;
    case bbdmSampled: DrawSampled(canvas, rect, clip); return;
  }
  throw EBigBitmapError("TBigBitmap.Draw: Unknown Mode");
}
