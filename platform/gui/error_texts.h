#pragma once
// Texts of the windows' error reports, apart from any toolkit, so that every window of either
// toolkit shows the same.

#include <string>

#include "platform/gui/folder_arguments.h"

// An error box's text: the failure's own message as its first line, then, when the message
// does not name it, the file it met with the reason behind the message:
//   Stream read error
//   "/home/me/pictures/sea.bmp": the file ends after 2000 bytes
// or, for a file that is no BMP file at all, what it is instead:
//   LoadDIBFromStream: File type is invalid
//   "/home/me/pictures/sea.bmp" is not a BMP file but a PNG picture
// Without a file the message stands alone.
std::string ErrorBoxText(const std::string& message, const std::string& file);

// The title of every error box of the windows: the program's name, the name of its own file
// without the folder and the extension: "tolvane" for /usr/bin/tolvane, and on Windows for
// C:\UOAM\tolvane.exe.
std::string ErrorBoxTitle();
// The same for a program file's full name.
std::string ProgramNameOf(const std::string& programFileName);

// The start of a window program whose folder argument names nothing: the folder and what
// follows from it in the program's words, in the language of the windows for their message box,
// in English for standard error:
//   "/home/me/uoam": no such folder, so no map can be found there
//   "/home/me/uoam" というフォルダはありません。マップは見つかりません。
// Empty when the folder exists (or a file stands there, which stands for its folder) or none was
// given.
std::string MissingFolderText(const std::string& folderArgument, const TFolderArgumentWords& words,
                              TUiLanguage language = TUiLanguage::English);
