#pragma once
// State of the grid offset dialog without its window: the two offsets kept
// within range, where the moving preview square stands, and the offset text.

#include <cstdint>
#include <string>

#include "platform/graphics/graphics_types.h"

class TOffsetPicker {
 public:
  enum class TField : std::uint8_t { DeltaY, DeltaX };
  static constexpr std::int32_t PixelsPerDot = 6;

  // baseTopLeft: where the fixed preview square stands; the moving one starts over it.
  explicit TOffsetPicker(TPoint baseTopLeft) : base_(baseTopLeft) {}

  // Clamps the value to -3..+4 and stores it in the field.
  void SetDelta(TField field, std::int32_t value);
  void North() { SetDelta(TField::DeltaY, deltaY_ - 1); }
  void South() { SetDelta(TField::DeltaY, deltaY_ + 1); }
  void West() { SetDelta(TField::DeltaX, deltaX_ - 1); }
  void East() { SetDelta(TField::DeltaX, deltaX_ + 1); }
  void Clear() {
    SetDelta(TField::DeltaY, 0);
    SetDelta(TField::DeltaX, 0);
  }

  std::int32_t DeltaY() const { return deltaY_; }
  std::int32_t DeltaX() const { return deltaX_; }
  // Top-left corner of the moving square: 6 pixels per dot from the fixed one.
  TPoint MovingTopLeft() const;
  // "南4 / 西0"
  std::string Text() const;

 private:
  TPoint base_;
  std::int32_t deltaY_ = 0;  // within -3..+4, positive = south
  std::int32_t deltaX_ = 0;  // within -3..+4, positive = east
};
