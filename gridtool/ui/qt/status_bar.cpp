#include "gridtool/ui/qt/status_bar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int kPanel1MinimumWidth = 50;

QLabel* MakePanel(QWidget* parent) {
  auto* panel = new QLabel(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setIndent(1);
  panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  panel->setTextFormat(Qt::PlainText);
  return panel;
}

}  // namespace

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 0);
  layout->setSpacing(2);
  panels_[0] = MakePanel(this);
  panels_[1] = MakePanel(this);
  panels_[1]->setMinimumWidth(kPanel1MinimumWidth);
  panels_[1]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(panels_[0]);
  layout->addWidget(panels_[1], 1);
  SetPanel0Width(0);
}

QString TStatusBar::PanelText(int panel) const { return panels_[panel]->text(); }

void TStatusBar::SetPanelText(int panel, const QString& text) { panels_[panel]->setText(text); }

int TStatusBar::PanelWidth(int panel) const {
  return panel == 0 && panels_[0]->isHidden() ? 0 : panels_[panel]->width();
}

void TStatusBar::SetPanel0Width(int width) {
  panels_[0]->setFixedWidth(width);
  // A panel of no width takes no room, not even the gap before the next one.
  panels_[0]->setVisible(width > 0);
}

int TStatusBar::PanelWidthFor(const QString& text) const {
  return fontMetrics().horizontalAdvance(text) + 4 * panels_[0]->frameWidth();
}
