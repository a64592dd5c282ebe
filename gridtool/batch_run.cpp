// The batch run of the Make action.

#include "gridtool/grid_tool.h"

void TGridTool::SetRunActions(bool running) {
  running_ = running;
  view_.SetActionEnabled(TGridAction::OpenFolder, !running);
  view_.SetActionEnabled(TGridAction::Make, !running);
  view_.SetActionEnabled(TGridAction::Option, !running);
  view_.SetActionEnabled(TGridAction::About, !running);
  view_.SetActionEnabled(TGridAction::Cancel, running);
}

void TGridTool::MakeActExecute() {
  if (running_) return;
  CancelRequested = false;
  SetRunActions(true);
  // Whatever way the run ends, the actions come back; Make without asking whether anything is makable.
  struct Restore {
    TGridTool& tool;
    ~Restore() { tool.SetRunActions(false); }
  } restore{*this};
  view_.Repaint();

  bool made = false;
  for (TFacet facet = 0; facet < FacetCount; ++facet) {
    for (TMapScale scale = 0; scale < MapScaleCount; ++scale) {
      const TMapBoxes& boxes = view_.MapBoxes();
      if (!boxes.IsEnabled(facet, scale) || !boxes.IsTicked(facet, scale)) continue;
      MakeGriddedMap(facet, scale);
      made = true;
      if (CancelRequested) {
        view_.ShowStatus(RunCancelledText);
        return;
      }
      if (CloseRequested) return;
    }
  }
  if (made && !CloseRequested) view_.ShowStatus(RunCompletedText);
}
