#pragma once
// The system's folder browser: a title above the folder tree, a folder preselected when it
// opens, file-system folders only.

#include <string>

#include "platform/os/windows_api.h"

// True with the chosen folder's path in chosen; false when the user cancelled, or chose a place
// that has no file-system path (then an error box has said so).
bool BrowseForFolder(HWND owner, const std::string& title, const std::string& initialFolder, std::string& chosen);
