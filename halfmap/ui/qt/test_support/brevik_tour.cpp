// brevik_tour: takes PNG pictures of brevik's window for the README, under a virtual X
// server started by scripts/screenshots: ready, during a run and done. Not installed.
// Usage: brevik_tour PICTURES MAPS [LANG]   (MAPS: a folder with the full-scale maps, written by
// the run; LANG: ja, the default, or en, whose pictures are named NAME-en.png)

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

#include "halfmap/repair_texts.h"
#include "halfmap/ui/qt/form1.h"
#include "platform/os/ui_language.h"

namespace {

// The pictures of the English window are named NAME-en.png.
QString PictureName(const QString& name) {
  return UiLanguage() == TUiLanguage::English ? name + QStringLiteral("-en") : name;
}

void Save(QWidget& window, const QString& outFolder, const QString& name) {
  const QString path = QDir(outFolder).filePath(PictureName(name) + QStringLiteral(".png"));
  if (!window.grab().save(path)) std::fprintf(stderr, "screenshot %s not saved\n", qPrintable(path));
}

QPushButton* ButtonWithText(QWidget& form, const QString& text) {
  for (QPushButton* button : form.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

// Takes the running picture once a progress bar is well under way, the last one when the run has ended.
void WatchRun(QWidget& form, const QString& outFolder) {
  auto* watch = new QTimer(&form);
  auto taken = std::make_shared<bool>(false);
  QObject::connect(watch, &QTimer::timeout, &form, [&form, outFolder, watch, taken] {
    for (QProgressBar* bar : form.findChildren<QProgressBar*>()) {
      if (!*taken && bar->maximum() > 0 && bar->value() * 3 > bar->maximum()) {
        *taken = true;
        Save(form, outFolder, QStringLiteral("brevik-running"));
      }
    }
    const QStatusBar* status = form.findChild<QStatusBar*>();
    if (status && status->currentMessage() == QString::fromUtf8(RepairTexts().DoneStatus)) {
      watch->stop();
      Save(form, outFolder, QStringLiteral("brevik-done"));
      QApplication::quit();
    }
  });
  watch->start(5);
}

void Tour(QWidget& form, const QString& outFolder) {
  Save(form, outFolder, QStringLiteral("brevik-ready"));
  QPushButton* run = ButtonWithText(form, QString::fromUtf8(RepairTexts().RunCaption));
  if (!run || !run->isEnabled()) {
    std::fprintf(stderr, "brevik found no maps to repair\n");
    QApplication::quit();
    return;
  }
  WatchRun(form, outFolder);
  run->click();
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::optional<TUiLanguage> language = argc == 4 ? UiLanguageNamed(argv[3]) : TUiLanguage::Japanese;
  if ((argc != 3 && argc != 4) || !language) {
    std::fprintf(stderr, "usage: brevik_tour PICTURES MAPS [ja|en]\n");
    return 2;
  }
  SetUiLanguage(*language);
  QApplication application(argc, argv);
  QApplication::setApplicationName("brevik");
  const QString outFolder = QString::fromLocal8Bit(argv[1]);
  TForm1 form(argv[2]);
  form.show();
  QTimer::singleShot(300, &form, [&form, outFolder] { Tour(form, outFolder); });
  return QApplication::exec();
}
