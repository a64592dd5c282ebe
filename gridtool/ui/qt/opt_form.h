#pragma once
// The grid offset dialog: four direction buttons and Clear step the offset
// within -3..+4 dots, shown as a text and as a fuchsia square over a black one.

#include <QDialog>
#include <functional>

#include "gridtool/ui/window_texts.h"
#include "gridtool/window_logic/grid_view.h"
#include "gridtool/window_logic/offset_picker.h"
#include "platform/gui/handler_guard.h"

class QFrame;
class QLabel;
class QPushButton;
class TOutlineShape;

class TOptForm : public QDialog {
  Q_OBJECT

 public:
  // With an owner, the dialog is modal to the owner only: the map view, a window of its own,
  // stays usable while the dialog is open.
  explicit TOptForm(QWidget* owner);

  // Shows the dialog modally starting from the given offsets; true when closed with OK.
  bool Execute(std::int32_t deltaY, std::int32_t deltaX);
  void SetDelta(TOffsetPicker::TField field, std::int32_t value);
  std::int32_t DeltaY() const { return picker_.DeltaY(); }
  std::int32_t DeltaX() const { return picker_.DeltaX(); }

  void NBtnClick();
  void SBtnClick();
  void WBtnClick();
  void EBtnClick();
  void ClearClick();

  QLabel* Label1;
  QFrame* Bevel1;
  QPushButton* NBtn;
  QPushButton* WBtn;
  QPushButton* EBtn;
  QPushButton* SBtn;
  QPushButton* Clear;
  TOutlineShape* BaseShape;
  TOutlineShape* MovShape;
  QLabel* DeltaLB;
  QPushButton* Button1;
  QPushButton* Button2;
  // Opens the map view; last in the tab order, beside the preview where no control stands.
  QPushButton* MapBtn;

 signals:
  // After every change of the offset shown (each button, and SetDelta).
  void DeltaChanged(std::int32_t deltaY, std::int32_t deltaX);
  // MapBtn was clicked.
  void MapViewRequested();

 private:
  void FormCreate();
  void Step(void (TOffsetPicker::*step)());
  void ShowPicker();
  QPushButton* MakeButton(const QString& caption, int left, int top, int width, int height);

  TOffsetPicker picker_;
  THandlerGuard guard_;
};

// Runs the dialog for the caller's offsets; only when it returns true are they replaced.
// `prepare`, when given, sees the dialog before it is shown (to connect its signals).
bool ExecuteOptForm(QWidget* owner, std::int32_t& deltaY, std::int32_t& deltaX,
                    const std::function<void(TOptForm&)>& prepare = {});

// The dialog as the main window's logic asks for it.
class TOptFormRunner : public TOffsetDialog {
 public:
  explicit TOptFormRunner(QWidget* owner, std::function<void(TOptForm&)> prepare = {})
      : owner_(owner), prepare_(std::move(prepare)) {}
  bool Execute(std::int32_t& deltaY, std::int32_t& deltaX) override {
    return ExecuteOptForm(owner_, deltaY, deltaX, prepare_);
  }

 private:
  QWidget* owner_;
  std::function<void(TOptForm&)> prepare_;
};
