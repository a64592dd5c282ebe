#pragma once
// The grid overlay tool's main window: binds its controls and actions to the
// toolkit-free TGridTool, and offers TGridTool the view it needs.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

#include "gridtool/ui/browse_folder.h"
#include "gridtool/ui/qt/check_box_map_boxes.h"
#include "gridtool/ui/window_texts.h"
#include "gridtool/window_logic/grid_tool.h"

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
  // A double-click on a map's tick box also opens the view on its map.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateActions();
  void CreateButtonPanel();
  void CreateTypeLists();
  void CreateMapGroups();
  QGroupBox* CreateMapGroup(TFacet facet, int left, int top, std::array<QCheckBox*, MapScaleCount>& boxes);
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
  void MapBoxViewActExecute(TFacet facet, TMapScale scale);

  // Opens the map view (or brings it forward) showing the map of that group and scale, or
  // the first ticked one; it follows the offset given. A view that opens goes beside the main
  // window and the offset dialog it is opened from (null from a tick box).
  void OpenMapView(std::optional<std::pair<TFacet, TMapScale>> map, std::int32_t deltaY, std::int32_t deltaX,
                   const QWidget* dialog = nullptr);
  // The open view takes the maps available now, and the main window's offset.
  void RefreshMapView();
  // The offset dialog's buttons move the view's grid, and its map button opens the view.
  void BindOptFormToMapView(TOptForm& dialog);

  // Runs a handler; an error escaping it is reported in a message box and the window goes on.
  // An error of a run names the file the run was at when its message does not.
  template <typename Handler>
  void Guarded(Handler&& handler, bool run = false);
  void ShowError(const QString& message);

  TCheckBoxMapBoxes mapBoxes_;
  TGridTool tool_{*this};
  TFolderChooser* folderChooser_ = &BrowseFolder;
  // A close asked for during a run waits until the run has returned.
  bool closeAfterRun_ = false;
  // The control that had the keyboard focus when the run started.
  QPointer<QWidget> focusBeforeRun_;
  // A window of its own (so the offset dialog does not block it), deleted when it closes.
  QPointer<TMapViewForm> mapView_;
  // The tick box whose double-click waits for its last release.
  QPointer<QCheckBox> doubleClickedBox_;
};
