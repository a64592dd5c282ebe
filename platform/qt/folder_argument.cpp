#include "platform/qt/folder_argument.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

QString FolderArgument(const QCoreApplication& application, const QString& description) {
  QCommandLineParser parser;
  parser.setApplicationDescription(description);
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("FOLDER", "the folder of the maps", "[FOLDER]");
  const bool parsed = parser.parse(application.arguments());
  if (!parsed || parser.positionalArguments().size() > 1) {
    const QString problem = parsed ? QStringLiteral("only one folder can be given") : parser.errorText();
    std::fprintf(stderr, "%s: %s\n%s", qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(problem),
                 qUtf8Printable(parser.helpText()));
    std::exit(2);
  }
  if (parser.isSet("help")) parser.showHelp(0);
  if (parser.isSet("version")) parser.showVersion();
  return parser.positionalArguments().value(0);
}
