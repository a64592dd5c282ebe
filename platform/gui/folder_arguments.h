#pragma once
// The command line of the GUI programs, apart from any toolkit: an optional folder and the
// language of the windows, or a request for the usage text or the version.

#include <optional>
#include <string>
#include <vector>

#include "platform/os/ui_language.h"

// What the folder argument is to a program, in its own words: what FOLDER stands for in the
// usage text, and what follows when nothing stands under the name given: after "no such folder, "
// in English, after "というフォルダはありません。" in Japanese.
struct TFolderArgumentWords {
  const char* Meaning;
  const char* WhenMissing;
  const char* WhenMissingJapanese;
};

struct TFolderArguments {
  enum class TRequest : unsigned char { Run, Help, Version, Error };
  TRequest request = TRequest::Run;
  std::string folder;                   // Run: the folder named, or empty for the default
  std::optional<TUiLanguage> language;  // Run: the language chosen by --lang, or none for the system's
  std::string problem;                  // Error: what is wrong with the arguments
};

// arguments: the command line without the program's name, the same on every toolkit. "--help",
// "-h" and "/?" ask for the usage text, "--version" and "-v" for the version; "--lang ja" or
// "--lang en" (also "--lang=en") chooses the language; "--" ends the options; one folder at most.
TFolderArguments ParseFolderArguments(const std::vector<std::string>& arguments);

// "Usage: NAME [--lang ja|en] [FOLDER]", the description, the options and what FOLDER stands
// for, for a message box or a terminal.
std::string FolderArgumentsUsage(const std::string& programName, const std::string& description,
                                 const TFolderArgumentWords& words);

// The language the windows show: the one chosen on the command line, else the system's.
TUiLanguage ChosenUiLanguage(const TFolderArguments& arguments);
