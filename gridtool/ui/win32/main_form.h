#pragma once
// tolvane's main window on Windows: native controls bound to the toolkit-free TGridTool, to
// which the window offers the view it needs.

#include <array>
#include <string>

#include "gridtool/ui/browse_folder.h"
#include "gridtool/ui/win32/map_view_entries.h"
#include "gridtool/window_logic/grid_tool.h"
#include "platform/win32/dropped_files.h"
#include "platform/win32/window_icons.h"
#include "platform/win32/window_layout.h"

// The twelve map tick boxes as the grid tool's logic sees them.
class TButtonMapBoxes : public TMapBoxes {
 public:
  using TTable = std::array<std::array<HWND, MapScaleCount>, FacetCount>;

  HWND Box(TFacet facet, TMapScale scale) const { return boxes_.at(facet).at(scale); }
  void SetBox(TFacet facet, TMapScale scale, HWND box) { boxes_.at(facet).at(scale) = box; }

  bool IsEnabled(TFacet facet, TMapScale scale) const override;
  void SetEnabled(TFacet facet, TMapScale scale, bool enabled) override;
  bool IsTicked(TFacet facet, TMapScale scale) const override;

 private:
  TTable boxes_{};
};

class TMainWindow : public TGridView {
 public:
  // The first map folder: folderArgument, the folder named on the command line, or without one
  // the folder of programFileName, the program's own file.
  TMainWindow(const std::string& programFileName, const std::string& folderArgument);
  TMainWindow(const TMainWindow&) = delete;
  TMainWindow& operator=(const TMainWindow&) = delete;

  HWND Window() const { return window_; }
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
  void RestoreFocus() override;
  void ShowMapFolder(const std::string& folder) override;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateControls();
  void CreateMapGroup(TFacet facet, int left, int top);
  void Command(int id, int notification);
  void Paint();
  void Close();
  void ChangeDpi(int dpi, const RECT& suggested);
  void DropFiles(HDROP drop);
  void SetStatusParts();
  HWND ActionButton(TGridAction action) const;

  // Runs a handler; an error escaping it is reported in a message box and the window goes on.
  template <typename Handler>
  void Guarded(Handler&& handler, bool run = false);

  void FormShow();
  void BaseCBoxSelect();
  void CBClick();
  void OpenFolderActExecute();
  void MakeActExecute();
  void CancelActExecute();
  void OptActExecute();
  void AboutActExecute();
  void QuitActExecute();

  HWND window_ = nullptr;
  TWindowLayout layout_;
  TWindowIcons icons_;
  HWND folderBtn_ = nullptr;
  HWND makeBtn_ = nullptr;
  HWND cancelBtn_ = nullptr;
  HWND optBtn_ = nullptr;
  HWND aboutBtn_ = nullptr;
  HWND quitBtn_ = nullptr;
  HWND baseCBox_ = nullptr;
  HWND trgCBox_ = nullptr;
  HWND stsBar_ = nullptr;
  TButtonMapBoxes mapBoxes_;
  TBrowseFolder browseFolder_;
  // The map folder in use, shown by every control as its tooltip.
  TWindowTip folderTip_;
  TGridTool tool_{*this};
  // The map view, opened from a tick box or the offset dialog.
  TMapViewEntries mapViewEntries_{tool_, mapBoxes_};
  // Status panel 0 as the logic left it: shown with its text, or hidden (width 0, text kept).
  bool offsetPanelShown_ = false;
  std::string offsetPanelText_;
  // A close asked for during a run waits until the run has returned.
  bool closeAfterRun_ = false;
  // The control that had the keyboard focus when the run started.
  HWND focusBeforeRun_ = nullptr;
};
