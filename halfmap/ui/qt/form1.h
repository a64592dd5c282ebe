#pragma once
// TForm1: the repair tool's window. It builds its controls in code and forwards their
// events to TRepairController, which drives it back through TRepairView; every handler runs in
// the window's handler guard.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "halfmap/repair_controller.h"
#include "halfmap/ui/qt/progress_bar_sink.h"
#include "platform/gui/folder_picker.h"
#include "platform/gui/handler_guard.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TForm1 : public QWidget, private TRepairView {
  Q_OBJECT

 public:
  // folder: where the full-scale maps are looked for and the half-scale maps written. The
  // program's own folder (origin) is worth one question for the map folder when it holds no map.
  // make regenerates one map: MakeHalfMap unless a test hands in another.
  explicit TForm1(const std::string& folder,
                  TRepairController::TFolderOrigin origin = TRepairController::TFolderOrigin::Named,
                  QWidget* parent = nullptr, TMakeHalfMap make = {});
  ~TForm1() override;

  const TRepairController& Controller() const { return *controller_; }

  // The folder picker that the map check may ask: by default the system's (tests answer it).
  void SetFolderPicker(TFolderPicker picker) { folderPicker_ = std::move(picker); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A folder or a map file dragged onto the window before its run: taken as its folder.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateControls();
  void CheckMapsMessage();  // WM_CHECKMAPS
  void Button1Click();
  void Button2Click();

  // TRepairView
  void SetRowEnabled(int row, bool enabled) override;
  TProgressSink& RowProgress(int row) override;
  void SetRunEnabled(bool enabled) override;
  void FocusRun() override;
  void FocusButton2() override;
  void SetButton2Caption(const std::string& caption) override;
  void SetStatusText(const std::string& text) override;
  void SetStatusDetail(const std::string& detail) override;
  void Close() override;
  void ProcessMessages() override;
  void PostCheckMaps() override;
  bool ChooseFolder(const std::string& title, const std::string& initialFolder, std::string& chosen) override;
  void ShowMapFolder(const std::string& folder) override;

  std::array<QLabel*, kMapRowCount> labels_{};
  std::array<QProgressBar*, kMapRowCount> bars_{};
  std::array<std::unique_ptr<TProgressBarSink>, kMapRowCount> sinks_;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QStatusBar* stsbar_ = nullptr;
  TFolderPicker folderPicker_;
  THandlerGuard guard_;
  std::unique_ptr<TRepairController> controller_;
};

// The tooltip that shows the folder in use: "マップのフォルダ: " and the folder.
QString FolderToolTip(const std::string& folder);
