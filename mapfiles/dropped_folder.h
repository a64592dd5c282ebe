#pragma once
// What names dropped onto a window program's main window stand for: a folder is itself the map
// folder, a map file (MAP*.BMP in any mix of cases, the names of UOAM's maps and of every file
// the programs write beside them) stands for the folder it lies in, and anything else for
// nothing. The same rule on every toolkit: each window hands in the dropped names as paths.

#include <optional>
#include <string>
#include <vector>

// True when the name part of path is MAP*.BMP, any case: the names of UOAM's maps and of every
// file the programs write beside them (the command line's sample-maps looks for them too).
bool IsMapFileName(const std::string& path);

// The map folder of the first dropped name that is a folder or an existing map file, in the
// order dropped, made absolute; nothing when no name is either (files of other kinds, names that
// are gone).
std::optional<std::string> DroppedMapFolder(const std::vector<std::string>& paths);
