#include "platform/gui/folder_arguments.h"

#include "platform/os/file_system.h"

namespace {

TFolderArguments Refused(std::string problem) {
  TFolderArguments refused;
  refused.request = TFolderArguments::TRequest::Error;
  refused.problem = std::move(problem);
  return refused;
}

}  // namespace

TFolderArguments ParseFolderArguments(const std::vector<std::string>& arguments) {
  TFolderArguments parsed;
  std::vector<std::string> folders;
  bool options = true;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "-h" || argument == "/?")) {
      parsed.request = TFolderArguments::TRequest::Help;
      return parsed;
    } else if (options && (argument == "--version" || argument == "-v")) {
      parsed.request = TFolderArguments::TRequest::Version;
      return parsed;
    } else if (options && (argument == "--lang" || argument.starts_with("--lang="))) {
      // The value follows as the next argument or after '='; it is never taken from an option.
      std::string value;
      if (argument != "--lang")
        value = argument.substr(7);
      else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-"))
        value = arguments[++i];
      if (value.empty()) return Refused("--lang: give ja or en");
      parsed.language = UiLanguageNamed(value);
      if (!parsed.language) return Refused("--lang: '" + value + "' is not a language (ja or en)");
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      return Refused("Unknown option '" + argument + "'.");
    } else {
      folders.push_back(argument);
    }
  }
  if (folders.size() > 1) return Refused("only one folder can be given");
  if (!folders.empty()) parsed.folder = CommandLineFolder(folders.front());
  return parsed;
}

std::string FolderArgumentsUsage(const std::string& programName, const std::string& description,
                                 const TFolderArgumentWords& words) {
  return "Usage: " + programName + " [--lang ja|en] [FOLDER]\n" + description +
         "\n\nOptions:\n  -h, --help, /?  Displays help on commandline options.\n"
         "  -v, --version   Displays version information.\n"
         "  --lang ja|en    The windows' language: ja Japanese, en English (default: the system's).\n"
         "\nArguments:\n  FOLDER          " +
         words.Meaning + "\n";
}

TUiLanguage ChosenUiLanguage(const TFolderArguments& arguments) {
  return arguments.language.value_or(SystemUiLanguage());
}
