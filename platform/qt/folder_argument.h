#pragma once
// The command line of both windows, read by the grammar that the Windows programs share
// (platform/gui/folder_arguments.h): PROGRAM [--lang ja|en] [FOLDER], with -h/--help and
// -v/--version. It is read before any window system is needed, so that help and version need
// no display, and from the arguments as the system gives them: a folder's name stays the bytes
// it was given (a Latin-1 "café" on Linux), as the command-line tools take it.

#include <optional>
#include <string>

#include "platform/gui/folder_arguments.h"

class QWidget;

// The folder named on the command line (empty for none), or nothing when the program should end
// at once: the usage text or the version was printed (exitCode 0), or the arguments were wrong,
// which is named on standard error with the usage (exitCode 2), as the command-line tools do.
// The language of the windows is set from --lang, else from the system's (SetUiLanguage).
// programName: the name in the usage and version texts; words: what the folder is to the
// program (TFolderArgumentWords).
std::optional<std::string> ReadFolderArgument(int argc, char** argv, const std::string& programName,
                                              const std::string& description, const TFolderArgumentWords& words,
                                              int& exitCode);

// When the folder argument names nothing (MissingFolderText): says so on standard error as
// "PROGRAM: text", in English, then in a message box titled with the program's name, in the
// language of the windows, over parent.
void ReportMissingFolder(const std::string& folderArgument, const TFolderArgumentWords& words,
                         QWidget* parent = nullptr);
