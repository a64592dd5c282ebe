#include "platform/gui/folder_arguments.h"

TFolderArguments ParseFolderArguments(const std::vector<std::string>& arguments) {
  TFolderArguments parsed;
  std::vector<std::string> folders;
  bool options = true;
  for (const std::string& argument : arguments) {
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "-h" || argument == "/?")) {
      parsed.request = TFolderArguments::TRequest::Help;
      return parsed;
    } else if (options && (argument == "--version" || argument == "-v")) {
      parsed.request = TFolderArguments::TRequest::Version;
      return parsed;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      parsed.request = TFolderArguments::TRequest::Error;
      parsed.problem = "Unknown option '" + argument + "'.";
      return parsed;
    } else {
      folders.push_back(argument);
    }
  }
  if (folders.size() > 1) {
    parsed.request = TFolderArguments::TRequest::Error;
    parsed.problem = "only one folder can be given";
    return parsed;
  }
  if (!folders.empty()) parsed.folder = folders.front();
  return parsed;
}

std::string FolderArgumentsUsage(const std::string& programName, const std::string& description) {
  return "Usage: " + programName + " [FOLDER]\n" + description +
         "\n\nOptions:\n  -h, --help, /?  Displays help on commandline options.\n"
         "  -v, --version   Displays version information.\n\nArguments:\n  FOLDER          the folder of the maps\n";
}
