#include "platform/qt/window_font.h"

#include <QFontDatabase>
#include <QLabel>
#include <QStringList>

QFont WindowFont(TWindowFontRole role) {
  QStringList families;
  for (const std::string& family : FallbackFontFamilies(role)) families << QString::fromStdString(family);
  families << QFontDatabase::systemFont(QFontDatabase::GeneralFont).families() << QStringLiteral("sans-serif");
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(kWindowFontPixels);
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
