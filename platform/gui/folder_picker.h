#pragma once
// The system's folder picker as a toolkit shows it over a window (platform/qt/folder_dialog.h,
// platform/win32/folder_browser.h), handed to the windows' logic so that tests can stand in for
// it: a title, the folder to preselect, and true with the chosen folder, false when cancelled.

#include <functional>
#include <string>

using TFolderPicker =
    std::function<bool(const std::string& title, const std::string& initialFolder, std::string& chosen)>;
