#include "platform/qt/folder_argument.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gui/error_texts.h"
#include "platform/gui/folder_arguments.h"

QString FolderArgument(const QCoreApplication& application, const QString& description,
                       const TFolderArgumentWords& words) {
  const QStringList all = application.arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
  const std::string name = QCoreApplication::applicationName().toStdString();
  const std::string usage = FolderArgumentsUsage(name, description.toStdString(), words);

  const TFolderArguments parsed = ParseFolderArguments(arguments);
  switch (parsed.request) {
    case TFolderArguments::TRequest::Help: std::fputs(usage.c_str(), stdout); std::exit(0);
    case TFolderArguments::TRequest::Version:
      std::printf("%s %s\n", name.c_str(), qUtf8Printable(QCoreApplication::applicationVersion()));
      std::exit(0);
    case TFolderArguments::TRequest::Error:
      std::fprintf(stderr, "%s: %s\n%s", name.c_str(), parsed.problem.c_str(), usage.c_str());
      std::exit(2);
    case TFolderArguments::TRequest::Run: break;
  }
  SetUiLanguage(ChosenUiLanguage(parsed));
  ReportMissingFolder(parsed.folder, words);
  return QString::fromStdString(parsed.folder);
}

void ReportMissingFolder(const std::string& folderArgument, const TFolderArgumentWords& words, QWidget* parent) {
  const std::string text = MissingFolderText(folderArgument, words);
  if (text.empty()) return;
  const QString program = QCoreApplication::applicationName();
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(program), text.c_str());
  std::fflush(stderr);
  QMessageBox::warning(parent, program, QString::fromStdString(text));
}
