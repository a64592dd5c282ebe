#pragma once
// What the grid tool's logic needs of its main window, as plain operations.
// The windows of both toolkits implement it (Qt's, and the native ones on Windows);
// tests implement it too.

#include <string>

#include "gridtool/maps/map_boxes.h"

enum class TGridAction : std::uint8_t { OpenFolder, Make, Cancel, Option, About };

class TGridView {
 public:
  virtual ~TGridView() = default;
  // Text of status panel 1, where the jobs report.
  virtual void ShowStatus(const std::string& text) = 0;
  // Status panel 0 shows the offset summary, or is hidden (width 0, text kept).
  virtual void ShowOffsetPanel(const std::string& text) = 0;
  virtual void HideOffsetPanel() = 0;
  // Repaints the window at once.
  virtual void Repaint() = 0;
  // Lets the window handle its pending messages (input included), then returns.
  virtual void ProcessMessages() = 0;
  virtual void SetActionEnabled(TGridAction action, bool enabled) = 0;
  virtual bool IsActionEnabled(TGridAction action) const = 0;
  virtual TMapBoxes& MapBoxes() = 0;
  // Selected indexes of the two type lists; -1 when none is selected.
  virtual int BaseTypeIndex() const = 0;
  virtual int TargetTypeIndex() const = 0;
  // Keyboard focus around a run: noted before the run disables its actions, given to the
  // Cancel button once the run has enabled it (so that Enter or Space cancels, however the run
  // was started), and given back after the run to the control that had it, or to the Make
  // button when that one cannot take it. Views without a keyboard focus leave all three alone.
  virtual void NoteFocus() {}
  virtual void FocusCancel() {}
  virtual void RestoreFocus() {}
  // The map folder in use, shown where a user can find it (a tooltip) without taking the place
  // of any described control. Called whenever the folder is set.
  virtual void ShowMapFolder(const std::string& /*folder*/) {}
};

// The folder picker: offers the folders with one preselected; false when cancelled.
class TFolderChooser {
 public:
  virtual ~TFolderChooser() = default;
  virtual bool Choose(const std::string& initialFolder, std::string& chosen) = 0;
};

// The grid offset dialog: shows the offsets, writes them back only when closed with OK.
class TOffsetDialog {
 public:
  virtual ~TOffsetDialog() = default;
  virtual bool Execute(std::int32_t& deltaY, std::int32_t& deltaX) = 0;
};
