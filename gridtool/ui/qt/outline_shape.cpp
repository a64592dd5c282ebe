#include "gridtool/ui/qt/outline_shape.h"

#include <QPainter>
#include <QPen>

TOutlineShape::TOutlineShape(QColor penColor, int penWidth, QWidget* parent)
    : QWidget(parent), penColor_(penColor), penWidth_(penWidth) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TOutlineShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QPen pen(penColor_, penWidth_);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on the path: inset by half its width so the whole line lies inside.
  const qreal half = penWidth_ / 2.0;
  painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
