#pragma once
// A TGridView for tests: records every status text and action change, and lets
// a test act "between rows" through a hook that runs in ProcessMessages.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gridtool/window_logic/grid_view.h"

class TFakeGridView : public TGridView {
 public:
  void ShowStatus(const std::string& text) override {
    status = text;
    statusLog.push_back(text);
  }
  void ShowOffsetPanel(const std::string& text) override {
    offsetPanel = text;
    offsetPanelVisible = true;
  }
  void HideOffsetPanel() override { offsetPanelVisible = false; }
  void Repaint() override { ++repaints; }
  void ProcessMessages() override {
    if (onMessages) onMessages();
  }
  void SetActionEnabled(TGridAction action, bool enabled) override { actions[action] = enabled; }
  bool IsActionEnabled(TGridAction action) const override {
    const auto found = actions.find(action);
    return found != actions.end() && found->second;
  }
  TMapBoxes& MapBoxes() override { return boxes; }
  int BaseTypeIndex() const override { return baseIndex; }
  int TargetTypeIndex() const override { return targetIndex; }
  // Records each focus call with whether a run had its actions switched at that moment.
  void NoteFocus() override { focusLog.push_back(std::string("note") + (RunActionsOn() ? ", running" : ", idle")); }
  void FocusCancel() override { focusLog.push_back(std::string("cancel") + (RunActionsOn() ? ", running" : ", idle")); }
  void RestoreFocus() override {
    focusLog.push_back(std::string("restore") + (RunActionsOn() ? ", running" : ", idle"));
  }
  bool RunActionsOn() const { return IsActionEnabled(TGridAction::Cancel); }
  void ShowMapFolder(const std::string& folder) override { shownFolder = folder; }

  std::string status;
  std::vector<std::string> statusLog;
  std::string offsetPanel;
  bool offsetPanelVisible = false;
  int repaints = 0;
  std::map<TGridAction, bool> actions;
  TMapBoxArray boxes;
  int baseIndex = 0;
  int targetIndex = 2;
  std::function<void()> onMessages;
  std::vector<std::string> focusLog;
  std::string shownFolder;
};
