#pragma once
// TForm1: the repair tool's window. It builds its controls in code and forwards their
// events to TRepairController, which drives it back through IRepairView.

#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "halfmap/repair_controller.h"
#include "halfmap/ui/progress_bar_sink.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TForm1 : public QWidget, private IRepairView {
  Q_OBJECT

 public:
  // folder: where the full-scale maps are looked for and the half-scale maps written.
  explicit TForm1(const std::string& folder, QWidget* parent = nullptr);
  ~TForm1() override;

  const TRepairController& Controller() const { return *controller_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CheckMapsMessage();  // WM_CHECKMAPS
  void Button1Click();

  // IRepairView
  void SetRowEnabled(int row, bool enabled) override;
  TProgressSink& RowProgress(int row) override;
  void SetRunEnabled(bool enabled) override;
  void FocusRun() override;
  void SetButton2Caption(const std::string& caption) override;
  void SetStatusText(const std::string& text) override;
  void Close() override;
  void ProcessPendingEvents() override;
  void PostCheckMaps() override;

  std::array<QLabel*, kMapRowCount> labels_{};
  std::array<QProgressBar*, kMapRowCount> bars_{};
  std::array<std::unique_ptr<TProgressBarSink>, kMapRowCount> sinks_;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QStatusBar* stsbar_ = nullptr;
  std::unique_ptr<TRepairController> controller_;
};
