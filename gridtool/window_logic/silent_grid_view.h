#pragma once
// A TGridView with no window: boxes in memory, fixed type indexes, statuses passed to a callback.

#include <functional>
#include <string>

#include "gridtool/window_logic/grid_view.h"

class TSilentGridView : public TGridView {
 public:
  void ShowStatus(const std::string& text) override {
    if (onStatus) onStatus(text);
  }
  void ShowOffsetPanel(const std::string&) override {}
  void HideOffsetPanel() override {}
  void Repaint() override {}
  void ProcessMessages() override {
    if (onMessages) onMessages();
  }
  void SetActionEnabled(TGridAction, bool) override {}
  bool IsActionEnabled(TGridAction) const override { return false; }
  TMapBoxes& MapBoxes() override { return boxes; }
  int BaseTypeIndex() const override { return baseIndex; }
  int TargetTypeIndex() const override { return targetIndex; }

  TMapBoxArray boxes;
  int baseIndex = 0;
  int targetIndex = 2;
  std::function<void(const std::string&)> onStatus;
  std::function<void()> onMessages;
};
