#pragma once
// The command line of both windows, read by the grammar that the Windows programs share
// (platform/gui/folder_arguments.h): PROGRAM [--lang ja|en] [FOLDER], with -h/--help and
// -v/--version.

#include <QString>
#include <string>

#include "platform/gui/folder_arguments.h"

class QCoreApplication;
class QWidget;

// The folder named on the command line, or an empty text; the language of the windows is set
// from --lang, else from the system's (SetUiLanguage). Help and version are printed and
// end the program with status 0; a wrong command line is named on standard error with the
// usage and ends it with status 2, as the command-line tools do. A folder that does not exist
// is reported (ReportMissingFolder) before the program goes on to start on it.
// words: what the folder is to the program (TFolderArgumentWords).
QString FolderArgument(const QCoreApplication& application, const QString& description,
                       const TFolderArgumentWords& words);

// When the folder argument names nothing (MissingFolderText): says so on standard error as
// "PROGRAM: text", then in a message box titled with the program's name, over parent.
void ReportMissingFolder(const std::string& folderArgument, const TFolderArgumentWords& words,
                         QWidget* parent = nullptr);
