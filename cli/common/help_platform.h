#pragma once
// What the command lines' help says differently on Linux and on Windows: the examples' folders,
// named as a user of the system names them, and what stops a run from outside. One file per
// system: help_platform_posix.cpp, help_platform_win32.cpp.

#include <string>

#include "platform/os/file_system.h"

struct THelpPlatform {
  std::string mapFolder;      // UOAM's map folder: "~/uoam", "C:\UOAM"
  std::string scratchFolder;  // a folder to try things in: "/tmp", "C:\Temp"
  // What stops a run after its row, with the exit statuses besides 130, after "stopped by ".
  std::string stopRequests;
  // The program's exit status line for a stopped run.
  std::string programStopStatus;
  // An example that shows a BMP written to standard output; empty where the system has no
  // viewer that reads one.
  std::string standardOutputExample;
  // How an example stands in the help: its prompt, and the mark that ends a line of a long one
  // that goes on in the next, as the system's shell reads it (sh's " \", cmd's " ^").
  std::string examplePrompt;
  std::string lineContinuation;
};

const THelpPlatform& HelpPlatform();

// A file in a folder of the examples, with the system's separator.
inline std::string HelpPath(const std::string& folder, const std::string& name) { return folder + kPathDelim + name; }
