#pragma once
// The words of a job's stages and of a run's end as the windows and the command line show them,
// from the text table of the language chosen (gridtool/maps/grid_texts.h). A job's status text
// is the map label followed by its stage's words: " ﾌｪﾙｯｶ & ﾄﾗﾒﾙ 等倍 : loading".

#include <cstdint>
#include <string>

#include "gridtool/job/grid_run_events.h"

// " : check bitmap", " : fixed illegal format", ...; for the drawing stage the words before the
// percentage, " : drawing[".
const char* GridStageText(TGridStage stage);
// The drawing stage's words with the percentage done: " : drawing[42%]".
std::string DrawingProgressText(std::int32_t percent);
// " 完了しました", " 中止しました".
const char* RunEndText(TGridRunEnd end);
