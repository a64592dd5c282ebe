#include "platform/qt/font_check.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <cstdio>

namespace {

QStringList TextsOf(const QWidget& widget) {
  QStringList texts;
  if (auto* label = qobject_cast<const QLabel*>(&widget)) texts << label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) texts << button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(&widget)) texts << group->title();
  if (auto* list = qobject_cast<const QComboBox*>(&widget))
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
  return texts;
}

bool Drawable(char32_t c) {
  const QChar::Category category = QChar::category(c);
  return !QChar::isSpace(c) && category != QChar::Other_Control && category != QChar::Other_Format;
}

// Adds to `missing` the characters of `texts` that `font`, with the system's fallbacks, lacks.
void CollectMissing(const QFont& font, const QStringList& texts, QList<char32_t>& missing) {
  const QFontMetrics metrics(font);
  for (const QString& text : texts)
    for (char32_t c : text.toUcs4())
      if (Drawable(c) && !metrics.inFontUcs4(c) && !missing.contains(c)) missing << c;
}

}  // namespace

QString UnshowableCharacters(const QWidget& window) {
  QList<char32_t> missing;
  CollectMissing(window.font(), QStringList{window.windowTitle()} + TextsOf(window), missing);
  for (const QWidget* child : window.findChildren<QWidget*>()) CollectMissing(child->font(), TextsOf(*child), missing);
  return QString::fromUcs4(missing.constData(), missing.size());
}

QString MissingFontNote(const QWidget& window, const QString& program) {
  if (UnshowableCharacters(window).isEmpty()) return {};
  return QStringLiteral(
             "%1: no installed font can show the window's Japanese texts, which appear as boxes; "
             "install the package %2 (or fonts-noto-cjk)")
      .arg(program, QLatin1String(kJapaneseFontPackage));
}

void ReportMissingFont(const QWidget& window) {
  const QString note = MissingFontNote(window, QCoreApplication::applicationName());
  if (!note.isEmpty()) std::fprintf(stderr, "%s\n", note.toLocal8Bit().constData());
}
