#pragma once
// The command line of the GUI programs, apart from any toolkit: an optional map folder, or a
// request for the usage text or the version.

#include <string>
#include <vector>

struct TFolderArguments {
  enum class TRequest : unsigned char { Run, Help, Version, Error };
  TRequest request = TRequest::Run;
  std::string folder;   // Run: the folder named, or empty for the default
  std::string problem;  // Error: what is wrong with the arguments
};

// arguments: the command line without the program's name, the same on every toolkit. "--help",
// "-h" and "/?" ask for the usage text, "--version" and "-v" for the version; "--" ends the
// options; one folder at most.
TFolderArguments ParseFolderArguments(const std::vector<std::string>& arguments);

// "Usage: NAME [FOLDER]", the description and the options, for a message box or a terminal.
std::string FolderArgumentsUsage(const std::string& programName, const std::string& description);
