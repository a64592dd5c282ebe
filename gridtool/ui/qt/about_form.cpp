#include "gridtool/ui/qt/about_form.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/frame_centring.h"
#include "platform/qt/window_font.h"
#include "version.h"

namespace {

// A label of the given place, made as tall as a line of its font needs (the fonts here are a
// pixel or two taller than the one the box was drawn with), so that descenders are not cut.
QLabel* MakeCentredLabel(const QString& text, const QRect& place, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setGeometry(place.x(), place.y(), place.width(), std::max(place.height(), label->sizeHint().height()));
  return label;
}

}  // namespace

QString AboutTitleText() { return QString::fromUtf8(WindowTexts().AboutRevision); }

TAboutForm::TAboutForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
  setWindowTitle(QString::fromUtf8(WindowTexts().kAboutFormCaption));
  setFont(WindowFont(TWindowFontRole::Main));
  setFixedSize(254, 79);

  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setGeometry(4, 4, 245, 37);
  Label1 = MakeCentredLabel(AboutTitleText(), QRect(8, 8, 237, 12), this);
  Label2 = MakeCentredLabel(QString::fromUtf8(WindowTexts().kMakerNotice), QRect(8, 24, 237, 12), this);
  Button1 = new QPushButton(QString::fromUtf8(WindowTexts().AboutOkCaption), this);
  Button1->setGeometry(92, 48, 75, 25);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  CentreFrameWhenShown(*this);
}
