#include "gridtool/job/grid_stage_texts.h"

#include "gridtool/maps/grid_texts.h"

const char* GridStageText(TGridStage stage) {
  const TGridTexts& texts = GridTexts();
  switch (stage) {
    case TGridStage::Check: return texts.CheckStage;
    case TGridStage::Repaired: return texts.RepairedStage;
    case TGridStage::Loading: return texts.LoadingStage;
    case TGridStage::Drawing: return texts.DrawingStage;
    case TGridStage::Reducing: return texts.ReducingStage;
    case TGridStage::Saving: return texts.SavingStage;
  }
  return "";
}

std::string DrawingProgressText(std::int32_t percent) {
  const TGridTexts& texts = GridTexts();
  return texts.DrawingStage + std::to_string(percent) + texts.DrawingStageEnd;
}

const char* RunEndText(TGridRunEnd end) {
  return end == TGridRunEnd::Cancelled ? GridTexts().RunCancelled : GridTexts().RunCompleted;
}
