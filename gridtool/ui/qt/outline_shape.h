#pragma once
// A rectangle outline with a thick pen and no fill, drawn inside the widget's
// bounds, so a square lying over another lets the lower one show through.

#include <QColor>
#include <QWidget>

class TOutlineShape : public QWidget {
  Q_OBJECT

 public:
  TOutlineShape(QColor penColor, int penWidth, QWidget* parent);
  QColor PenColor() const { return penColor_; }
  int PenWidth() const { return penWidth_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor penColor_;
  int penWidth_;
};
