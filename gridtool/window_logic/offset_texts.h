#pragma once
// The grid offset: its range and the texts that name it.

#include <cstdint>
#include <string>

#include "gridtool/maps/grid_texts.h"

inline constexpr std::int32_t MinDelta = -3;  // at most 3 dots north or west
inline constexpr std::int32_t MaxDelta = 4;   // at most 4 dots south or east

std::int32_t ClampDelta(std::int32_t value);

// Status panel 0: "S3:W1", "N0:E2"; a zero component reads as north or west.
std::string OffsetSummaryText(std::int32_t deltaY, std::int32_t deltaX);
// Status panel 1: "南に3dot,西に1dotずらしてGridを描画します", or the text of no offset when both are 0;
// in the words of the language chosen, as the next one.
std::string OffsetStatusText(std::int32_t deltaY, std::int32_t deltaX);
// The offset dialog's label: "南4 / 西0".
std::string OffsetDialogText(std::int32_t deltaY, std::int32_t deltaX);
