// TBigBitmap::Draw: rendering the whole banded image into a rectangle of a canvas.

#include "bigbitmap/big_bitmap.h"

void TBigBitmap::Draw(TCanvas& canvas, const TRect& /*rect*/) {
  if (GetEmpty()) return;
  (void)canvas.ClipBox();
  // The bands serve as sources: they get the canvas's tools and origin (0, 0).
  canvas_->SetupBands();
  canvas_->RestoreBands();
  switch (drawMode_) {
    case bbdmStretch: throw EBigBitmapError("TBigBitmap.Draw: stretch drawing is not available yet");
    case bbdmSampled: throw EBigBitmapError("TBigBitmap.Draw: sampled drawing is not available yet");
  }
  throw EBigBitmapError("TBigBitmap.Draw: Unknown Mode");
}
