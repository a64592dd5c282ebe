#pragma once
// The grid overlay tool's main window: binds its controls and actions to what both toolkits'
// main windows do (TMainFormEvents, over the toolkit-free TGridTool), and offers TGridTool the
// view it needs.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

#include "gridtool/ui/browse_folder.h"
#include "gridtool/ui/main_form_events.h"
#include "gridtool/ui/qt/check_box_map_boxes.h"
#include "gridtool/ui/qt/map_view_entries.h"
#include "gridtool/ui/window_texts.h"
#include "gridtool/window_logic/grid_tool.h"
#include "platform/gui/handler_guard.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TMapViewForm;
class TOptForm;
class TStatusBar;

class TForm1 : public QWidget, public TGridView {
  Q_OBJECT

 public:
  // The first map folder: folderArgument, the folder named on the command line, or without one
  // the folder of programFileName, the program's own file.
  explicit TForm1(const std::string& programFileName, const std::string& folderArgument = {},
                  QWidget* parent = nullptr);
  ~TForm1() override;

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

  TGridTool& Tool() { return tool_; }
  // The Folder action asks this chooser; by default the folder picker below.
  void SetFolderChooser(TFolderChooser* chooser) { folderChooser_ = chooser ? chooser : &BrowseFolder; }
  QCheckBox* MapBox(TFacet facet, TMapScale scale) const { return mapBoxes_.Box(facet, scale); }
  QAction* Action(TGridAction action) const;

  // The map view: opened from a tick box's menu or a double-click on it (that map) or from the offset dialog (the first
  // ticked map); null while it is closed.
  TMapViewForm* MapView() const;
  // The menu item of a map's tick box that opens the view on that map.
  QAction* MapBoxViewAction(TFacet facet, TMapScale scale) const;

  QFrame* Panel1;
  QPushButton* FolderBtn;
  QPushButton* MakeBtn;
  QPushButton* CancelBtn;
  QPushButton* OptBtn;
  QPushButton* AboutBtn;
  QPushButton* QuitBtn;
  QComboBox* BaseCBox;
  QLabel* Label1;
  QComboBox* TrgCBox;
  QLabel* Label2;
  QGroupBox* FTGBox;
  QGroupBox* IGBox;
  QGroupBox* MGBox;
  QGroupBox* TkGBox;
  TStatusBar* StsBar;
  QAction* OpenFolderAct;
  QAction* MakeAct;
  QAction* CancelAct;
  QAction* OptAct;
  QAction* AboutAct;
  QAction* QuitAct;
  TBrowseFolder BrowseFolder;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A folder or a map file dragged onto the window: taken as the map folder, as Folder would.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateActions();
  void CreateButtonPanel();
  void CreateTypeLists();
  void CreateMapGroups();
  QGroupBox* CreateMapGroup(TFacet facet, int left, int top, std::array<QCheckBox*, kMapScaleCount>& boxes);
  void FormCreate(const std::string& programFileName, const std::string& folderArgument);

  void FormShow();
  void BaseCBoxSelect();
  void CBClick();
  void OpenFolderActExecute();
  void MakeActExecute();
  void CancelActExecute();
  void OptActExecute();
  void AboutActExecute();
  void QuitActExecute();

  TCheckBoxMapBoxes mapBoxes_;
  TGridTool tool_{*this};
  TFolderChooser* folderChooser_ = &BrowseFolder;
  // Every handler runs in it: an error is shown over the window, which goes on.
  THandlerGuard guard_;
  // The map view, opened from a tick box or the offset dialog.
  TMapViewEntries mapViewEntries_{tool_, mapBoxes_, *this, guard_};
  TMainFormEvents events_{tool_, guard_, [this] { mapViewEntries_.Refresh(); }};
  // The control that had the keyboard focus when the run started.
  QPointer<QWidget> focusBeforeRun_;
};
