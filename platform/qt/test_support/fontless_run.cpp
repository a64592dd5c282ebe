#include "platform/qt/test_support/fontless_run.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "platform/test_support/temp_folder.h"

namespace testing_support {

namespace {

QString StandardErrorIn(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments,
                        const QString& expected) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setReadChannel(QProcess::StandardError);
  process.start(program, arguments);
  QString standardError;
  QDeadlineTimer deadline(30000);
  while (!standardError.contains(expected) && !deadline.hasExpired()) {
    if (!process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
    standardError += QString::fromLocal8Bit(process.readAllStandardError());
  }
  process.kill();
  process.waitForFinished();
  return standardError + QString::fromLocal8Bit(process.readAllStandardError());
}

QProcessEnvironment Offscreen() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return environment;
}

}  // namespace

QString StandardErrorAtStart(const QString& program, const QStringList& arguments, const QString& expected) {
  return StandardErrorIn(Offscreen(), program, arguments, expected);
}

QString StandardErrorWithoutFonts(const QString& program, const QStringList& arguments, const QString& expected) {
  TempFolder folder;
  const QString config = QString::fromStdString(folder.File("fonts.conf"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write ") + config;
  // No <dir> element: fontconfig finds no font; its cache goes into the temporary folder.
  file.write(
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig><cachedir>" +
      QByteArray::fromStdString(folder.Path()) + "</cachedir></fontconfig>\n");
  file.close();
  QProcessEnvironment environment = Offscreen();
  environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
  return StandardErrorIn(environment, program, arguments, expected);
}

}  // namespace testing_support
