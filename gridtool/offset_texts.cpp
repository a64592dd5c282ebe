#include "gridtool/offset_texts.h"

namespace {

std::string Part(std::int32_t value, const char* positive, const char* otherwise) {
  return value > 0 ? positive + std::to_string(value) : otherwise + std::to_string(-value);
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
  if (deltaY == 0 && deltaX == 0) return NoOffsetText;
  return Part(deltaY, "南に", "北に") + "dot," + Part(deltaX, "東に", "西に") + "dotずらしてGridを描画します";
}

std::string OffsetDialogText(std::int32_t deltaY, std::int32_t deltaX) {
  return Part(deltaY, "南", "北") + " / " + Part(deltaX, "東", "西");
}
