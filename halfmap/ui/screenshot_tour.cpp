#include "halfmap/ui/screenshot_tour.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>

namespace {

void Save(QWidget& window, const QString& outFolder, const QString& name) {
  const QString path = QDir(outFolder).filePath(name + QStringLiteral(".png"));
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
    if (status && status->currentMessage() == QStringLiteral("終了")) {
      watch->stop();
      Save(form, outFolder, QStringLiteral("brevik-done"));
      QApplication::quit();
    }
  });
  watch->start(5);
}

}  // namespace

void StartScreenshotTour(QWidget& form, const QString& outFolder) {
  QTimer::singleShot(300, &form, [&form, outFolder] {
    Save(form, outFolder, QStringLiteral("brevik-ready"));
    QPushButton* run = ButtonWithText(form, QStringLiteral("実行"));
    if (!run || !run->isEnabled()) {
      std::fprintf(stderr, "brevik found no maps to repair\n");
      QApplication::quit();
      return;
    }
    WatchRun(form, outFolder);
    run->click();
  });
}
