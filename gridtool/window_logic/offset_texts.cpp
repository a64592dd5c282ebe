#include "gridtool/window_logic/offset_texts.h"

namespace {

std::string Part(std::int32_t value, const char* positive, const char* otherwise) {
  return value > 0 ? positive + std::to_string(value) : otherwise + std::to_string(-value);
}

std::string InWords(std::int32_t deltaY, std::int32_t deltaX, const TOffsetWords& words) {
  return words.Lead + Part(deltaY, words.South, words.North) + words.Middle + Part(deltaX, words.East, words.West) +
         words.Tail;
}

}  // namespace

std::int32_t ClampDelta(std::int32_t value) {
  if (value < MinDelta) return MinDelta;
  if (value > MaxDelta) return MaxDelta;
  return value;
}

std::string OffsetSummaryText(std::int32_t deltaY, std::int32_t deltaX) {
  return Part(deltaY, "S", "N") + ":" + Part(deltaX, "E", "W");
}

std::string OffsetStatusText(std::int32_t deltaY, std::int32_t deltaX) {
  if (deltaY == 0 && deltaX == 0) return GridTexts().NoOffset;
  return InWords(deltaY, deltaX, GridTexts().OffsetStatus);
}

std::string OffsetDialogText(std::int32_t deltaY, std::int32_t deltaX) {
  return InWords(deltaY, deltaX, GridTexts().OffsetDialog);
}
