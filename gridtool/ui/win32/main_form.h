#pragma once
// tolvane's main window on Windows: binds its native controls to what both toolkits' main
// windows do (TMainFormEvents, over the toolkit-free TGridTool), and offers TGridTool the view
// it needs.

#include <string>

#include "gridtool/ui/browse_folder.h"
#include "gridtool/ui/main_form_events.h"
#include "gridtool/ui/win32/check_box_map_boxes.h"
#include "gridtool/ui/win32/map_view_entries.h"
#include "gridtool/window_logic/grid_tool.h"
#include "platform/win32/dropped_files.h"
#include "platform/win32/native_window.h"
#include "platform/win32/window_icons.h"
#include "platform/win32/window_text.h"

class TForm1 : public TNativeWindow, public TGridView {
 public:
  // The first map folder: folderArgument, the folder named on the command line, or without one
  // the folder of programFileName, the program's own file.
  TForm1(const std::string& programFileName, const std::string& folderArgument);

  void Show(int showCommand);

  // TGridView
  void ShowStatus(const std::string& text) override;
  void ShowOffsetPanel(const std::string& text) override;
  void HideOffsetPanel() override;
  void Repaint() override;
  void ProcessMessages() override;
  void SetActionEnabled(TGridAction action, bool enabled) override;
  bool IsActionEnabled(TGridAction action) const override;
  TMapBoxes& MapBoxes() override { return mapBoxes_; }
  int BaseTypeIndex() const override;
  int TargetTypeIndex() const override;
  void NoteFocus() override;
  void FocusCancel() override;
  void RestoreFocus() override;
  void ShowMapFolder(const std::string& folder) override;

  HWND FolderBtn = nullptr;
  HWND MakeBtn = nullptr;
  HWND CancelBtn = nullptr;
  HWND OptBtn = nullptr;
  HWND AboutBtn = nullptr;
  HWND QuitBtn = nullptr;
  HWND BaseCBox = nullptr;
  HWND TrgCBox = nullptr;
  HWND StsBar = nullptr;
  TBrowseFolder BrowseFolder;

 protected:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DpiChanged(int dpi) override;

 private:
  void CreateControls();
  void CreateMapGroup(TFacet facet, int left, int top, TCheckBoxMapBoxes::TTable& boxes);
  void Command(int id, int notification);
  void Paint();
  void Close();
  void SetStatusParts();
  HWND ActionButton(TGridAction action) const;

  void FormShow();
  void BaseCBoxSelect();
  void CBClick();
  void OpenFolderActExecute();
  void MakeActExecute();
  void CancelActExecute();
  void OptActExecute();
  void AboutActExecute();
  void QuitActExecute();
  void FormDropFiles(HDROP drop);

  TWindowIcons icons_;
  TCheckBoxMapBoxes mapBoxes_;
  // The map folder in use, shown by every control as its tooltip.
  TWindowTip folderTip_;
  TGridTool tool_{*this};
  // The map view, opened from a tick box or the offset dialog.
  TMapViewEntries mapViewEntries_{tool_, mapBoxes_, Guard()};
  TMainFormEvents events_{tool_, Guard(), [this] { mapViewEntries_.Refresh(); }};
  // Status panel 0 as the logic left it: shown with its text, or hidden (width 0, text kept).
  bool offsetPanelShown_ = false;
  std::string offsetPanelText_;
  // The control that had the keyboard focus when the run started.
  HWND focusBeforeRun_ = nullptr;
};
