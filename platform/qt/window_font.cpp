#include "platform/qt/window_font.h"

#include <QFontDatabase>
#include <QLabel>
#include <QStringList>

QFont WindowFont(const QString& firstFamily) {
  QStringList families{firstFamily, QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
  families << QFontDatabase::systemFont(QFontDatabase::GeneralFont).families() << QStringLiteral("sans-serif");
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(12);
  return font;
}

void FitLabelToWidth(QLabel* label, int maxWidth) {
  QFont font = label->font();
  label->adjustSize();
  for (int percent = 99; label->width() > maxWidth && percent >= 90; --percent) {
    font.setLetterSpacing(QFont::PercentageSpacing, percent);
    label->setFont(font);
    label->adjustSize();
  }
}
