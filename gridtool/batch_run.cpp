// The batch run of the Make action.

#include "gridtool/grid_tool.h"

void TGridTool::SetRunActions(bool running) {
  running_ = running;
  // Cancel is enabled before the others are disabled, so that focus leaving a disabled button
  // can land on it.
  if (running) view_.SetActionEnabled(TGridAction::Cancel, true);
  view_.SetActionEnabled(TGridAction::OpenFolder, !running);
  view_.SetActionEnabled(TGridAction::Make, !running);
  view_.SetActionEnabled(TGridAction::Option, !running);
  view_.SetActionEnabled(TGridAction::About, !running);
  if (!running) view_.SetActionEnabled(TGridAction::Cancel, false);
}

void TGridTool::MakeActExecute() {
  if (running_) return;
  CancelRequested = false;
  view_.NoteFocus();
  SetRunActions(true);
  // Whatever way the run ends, the actions come back, Make without asking whether anything is
  // makable, and the focus goes back where it was.
  struct Restore {
    TGridTool& tool;
    ~Restore() {
      tool.SetRunActions(false);
      tool.view_.RestoreFocus();
    }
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
