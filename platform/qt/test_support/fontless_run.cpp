#include "platform/qt/test_support/fontless_run.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "platform/test_support/temp_folder.h"

namespace testing_support {

namespace {

QByteArray StandardErrorBytesIn(const QProcessEnvironment& environment, const QString& program,
                                const QStringList& arguments, const QByteArray& expected) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setReadChannel(QProcess::StandardError);
  process.start(program, arguments);
  QByteArray standardError;
  QDeadlineTimer deadline(30000);
  while (!standardError.contains(expected) && !deadline.hasExpired()) {
    if (!process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
    standardError += process.readAllStandardError();
  }
  process.kill();
  process.waitForFinished();
  return standardError + process.readAllStandardError();
}

QString StandardErrorIn(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments,
                        const QString& expected) {
  return QString::fromLocal8Bit(StandardErrorBytesIn(environment, program, arguments, expected.toLocal8Bit()));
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

QByteArray StandardErrorWithName(const QString& program, const QStringList& arguments, const QString& folder,
                                 const QByteArray& name, const QByteArray& expected) {
  // The shell makes the name from its octal escapes and hands the bytes on as they are.
  QByteArray escaped;
  for (const char byte : name) escaped += "\\" + QByteArray::number(static_cast<unsigned char>(byte), 8);
  const QString script = QStringLiteral("exec \"$0\" \"$@\" \"$(printf '%s/") + QString::fromLatin1(escaped) +
                         QStringLiteral("' \"$FOLDER\")\"");
  QProcessEnvironment environment = Offscreen();
  environment.insert(QStringLiteral("FOLDER"), folder);
  return StandardErrorBytesIn(environment, QStringLiteral("/bin/sh"),
                              QStringList{QStringLiteral("-c"), script, program} + arguments, expected);
}

TRunWithoutDisplay RunWithoutDisplay(const QString& program, const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QLatin1String(name));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  TRunWithoutDisplay run;
  if (!process.waitForFinished(30000)) process.kill();
  process.waitForFinished();
  if (process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

}  // namespace testing_support
