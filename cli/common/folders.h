#pragma once
// Folders named on a command line: what stands under a name, and a folder made where none is.

#include <string>

// Empty when a folder stands under path; "not a folder" when something else does; else the
// system's reason why nothing can be found there ("No such file or directory").
std::string FolderProblem(const std::string& path);

// Makes the folder and the folders above it that are missing. Raises an Exception naming the
// folder and the system's reason when it cannot.
void MakeFolder(const std::string& path);
