#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

#include "platform/os/ui_language.h"

std::unique_ptr<QTranslator> TranslateQtTexts() {
  if (UiLanguage() != TUiLanguage::Japanese) return nullptr;
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_ja"), folder)) {
    std::fprintf(stderr,
                 "%s: Qt's Japanese texts (qtbase_ja.qm in %s) are not installed: the folder picker and the message "
                 "boxes show Qt's English buttons; install the package %s\n",
                 qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(folder), kQtTranslationsPackage);
    return nullptr;
  }
  QCoreApplication::installTranslator(translator.get());
  return translator;
}
