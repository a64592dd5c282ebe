#include "gridtool/window_logic/offset_picker.h"

#include "gridtool/window_logic/offset_texts.h"

void TOffsetPicker::SetDelta(TField field, std::int32_t value) {
  (field == TField::DeltaY ? deltaY_ : deltaX_) = ClampDelta(value);
}

TPoint TOffsetPicker::MovingTopLeft() const {
  return TPoint{base_.X + PixelsPerDot * deltaX_, base_.Y + PixelsPerDot * deltaY_};
}

std::string TOffsetPicker::Text() const { return OffsetDialogText(deltaY_, deltaX_); }
