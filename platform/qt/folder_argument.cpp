#include "platform/qt/folder_argument.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>

#include "platform/gui/error_texts.h"
#include "platform/os/program_arguments.h"
#include "version.h"

std::optional<std::string> ReadFolderArgument(int argc, char** argv, const std::string& programName,
                                              const std::string& description, const TFolderArgumentWords& words,
                                              int& exitCode) {
  exitCode = 0;
  const std::string usage = FolderArgumentsUsage(programName, description, words);
  const TFolderArguments parsed = ParseFolderArguments(ProgramArguments(argc, argv));
  switch (parsed.request) {
    case TFolderArguments::TRequest::Help: std::fputs(usage.c_str(), stdout); return std::nullopt;
    case TFolderArguments::TRequest::Version:
      std::printf("%s %s\n", programName.c_str(), VARKEL_VERSION);
      return std::nullopt;
    case TFolderArguments::TRequest::Error:
      std::fprintf(stderr, "%s: %s\n%s", programName.c_str(), parsed.problem.c_str(), usage.c_str());
      exitCode = 2;
      return std::nullopt;
    case TFolderArguments::TRequest::Run: break;
  }
  SetUiLanguage(ChosenUiLanguage(parsed));
  return parsed.folder;
}

void ReportMissingFolder(const std::string& folderArgument, const TFolderArgumentWords& words, QWidget* parent) {
  const std::string text = MissingFolderText(folderArgument, words);
  if (text.empty()) return;
  const QString program = QCoreApplication::applicationName();
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(program), text.c_str());
  std::fflush(stderr);
  QMessageBox::warning(parent, program, QString::fromStdString(MissingFolderText(folderArgument, words, UiLanguage())));
}
