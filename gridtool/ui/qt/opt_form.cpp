#include "gridtool/ui/qt/opt_form.h"

#include <QLabel>
#include <QPushButton>

#include "gridtool/ui/qt/outline_shape.h"
#include "gridtool/ui/window_texts.h"
#include "gridtool/window_logic/offset_texts.h"
#include "platform/qt/error_box.h"
#include "platform/qt/frame_centring.h"
#include "platform/qt/window_font.h"

namespace {

constexpr QPoint kBaseShapeTopLeft{112, 108};
constexpr int kShapeSize = 54;
constexpr int kShapePen = 6;

// Labels show a CR LF pair as one line break.
QString LabelText(const char* text) {
  return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

TOptForm::TOptForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      picker_(TPoint{kBaseShapeTopLeft.x(), kBaseShapeTopLeft.y()}),
      guard_(ErrorBoxOver(this)) {
  const TWindowTexts& texts = WindowTexts();
  setWindowTitle(QString::fromUtf8(texts.kOptFormCaption));
  setFont(WindowFont(TWindowFontRole::Dialog));
  setFixedSize(272, 264);

  Label1 = new QLabel(QString::fromUtf8(texts.OptFormDesignLabel), this);
  Label1->move(12, 4);
  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setGeometry(8, 44, 257, 181);

  // Created in tab order: north, east, south, west, Clear, OK, Cancel.
  NBtn = MakeButton(QString::fromUtf8(texts.NBtnCaption), 120, 52, 37, 21);
  EBtn = MakeButton(QString::fromUtf8(texts.EBtnCaption), 216, 124, 37, 21);
  SBtn = MakeButton(QString::fromUtf8(texts.SBtnCaption), 120, 196, 37, 21);
  WBtn = MakeButton(QString::fromUtf8(texts.WBtnCaption), 20, 124, 37, 21);
  Clear = MakeButton(QString::fromUtf8(texts.ClearCaption), 216, 196, 37, 21);
  Button1 = MakeButton(QString::fromUtf8(texts.OkCaption), 36, 236, 75, 21);
  Button2 = MakeButton(QString::fromUtf8(texts.CancelCaption), 164, 236, 75, 21);
  // Top right in the bevel, right-aligned with 東 and Clear: clear of 北 and of every place of
  // the moving square (up to 18 pixels above and 24 to the right of the black one).
  MapBtn = MakeButton(QString::fromUtf8(texts.MapViewOpen), 168, 52, 85, 21);

  BaseShape = new TOutlineShape(Qt::black, kShapePen, this);
  BaseShape->setGeometry(QRect(kBaseShapeTopLeft, QSize(kShapeSize, kShapeSize)));
  MovShape = new TOutlineShape(QColor(0xFF, 0x00, 0xFF), kShapePen, this);
  MovShape->setGeometry(QRect(kBaseShapeTopLeft, QSize(kShapeSize, kShapeSize)));
  DeltaLB = new QLabel(QString::fromStdString(OffsetDialogText(0, 0)), this);
  DeltaLB->move(20, 196);

  // Each click inside the dialog's handler guard: an error is shown over the dialog, which goes on.
  const auto guarded = [this](void (TOptForm::*handler)()) {
    return [this, handler] { guard_.Run([&] { (this->*handler)(); }); };
  };
  connect(NBtn, &QPushButton::clicked, this, guarded(&TOptForm::NBtnClick));
  connect(SBtn, &QPushButton::clicked, this, guarded(&TOptForm::SBtnClick));
  connect(WBtn, &QPushButton::clicked, this, guarded(&TOptForm::WBtnClick));
  connect(EBtn, &QPushButton::clicked, this, guarded(&TOptForm::EBtnClick));
  connect(Clear, &QPushButton::clicked, this, guarded(&TOptForm::ClearClick));
  Button1->setDefault(true);  // Enter on no button is OK; Escape is Cancel (QDialog's reject)
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(MapBtn, &QPushButton::clicked, this, &TOptForm::MapViewRequested);
  if (owner) setWindowModality(Qt::WindowModal);
  // The keyboard starts on the first control of the tab order, as on Windows; without it the
  // dialog would give it to OK, and an Enter meant for the north button would close it.
  NBtn->setFocus();
  CentreFrameWhenShown(*this);
  FormCreate();
}

QPushButton* TOptForm::MakeButton(const QString& caption, int left, int top, int width, int height) {
  auto* button = new QPushButton(caption, this);
  button->setGeometry(left, top, width, height);
  button->setAutoDefault(true);  // Enter presses the focused button
  return button;
}

void TOptForm::FormCreate() {
  Label1->setText(LabelText(WindowTexts().OptFormLabel));
  // The text's second line is about as wide as the dialog: keep it within the bevel's right edge.
  FitLabelToWidth(Label1, Bevel1->geometry().right() - Label1->x());
}

void TOptForm::SetDelta(TOffsetPicker::TField field, std::int32_t value) {
  picker_.SetDelta(field, value);
  ShowPicker();
}

// Each button steps the offset through SetDelta; a step past a limit stores the limit again.
void TOptForm::NBtnClick() { Step(&TOffsetPicker::North); }
void TOptForm::SBtnClick() { Step(&TOffsetPicker::South); }
void TOptForm::WBtnClick() { Step(&TOffsetPicker::West); }
void TOptForm::EBtnClick() { Step(&TOffsetPicker::East); }
void TOptForm::ClearClick() { Step(&TOffsetPicker::Clear); }

void TOptForm::Step(void (TOffsetPicker::*step)()) {
  (picker_.*step)();
  ShowPicker();
}

void TOptForm::ShowPicker() {
  const TPoint topLeft = picker_.MovingTopLeft();
  MovShape->move(topLeft.X, topLeft.Y);
  DeltaLB->setText(QString::fromStdString(picker_.Text()));
  DeltaLB->adjustSize();
  emit DeltaChanged(picker_.DeltaY(), picker_.DeltaX());
}

bool TOptForm::Execute(std::int32_t deltaY, std::int32_t deltaX) {
  SetDelta(TOffsetPicker::TField::DeltaY, deltaY);
  SetDelta(TOffsetPicker::TField::DeltaX, deltaX);
  return exec() == QDialog::Accepted;
}

bool ExecuteOptForm(QWidget* owner, std::int32_t& deltaY, std::int32_t& deltaX,
                    const std::function<void(TOptForm&)>& prepare) {
  TOptForm form(owner);
  if (prepare) prepare(form);
  const bool ok = form.Execute(deltaY, deltaX);
  if (ok) {
    deltaY = form.DeltaY();
    deltaX = form.DeltaX();
  }
  return ok;
}
