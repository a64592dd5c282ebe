#pragma once
// The start of a GUI program on Windows: COM for the shell's folder browser, the common
// controls with visual styles, and the command line read as UTF-8 (the optional folder and the
// language of the windows, or a usage text shown in a box of its own, or the version in a
// message box).

#include <optional>
#include <string>

#include "platform/gui/folder_arguments.h"

// The folder named on the command line (empty for none), or nothing when the program should
// end at once: the usage text or the version was shown, or the arguments were wrong (then
// exitCode is 2, else 0). A folder named that does not exist is said so on standard error (in
// English) and in a message box (in the windows' language) before the program goes on to start
// on it. The windows' language is set from
// --lang, else from the user's UI language (SetUiLanguage). words: what the folder is to the
// program (TFolderArgumentWords).
std::optional<std::string> StartGuiProgram(const std::string& programName, const std::string& description,
                                           const TFolderArgumentWords& words, int& exitCode);
