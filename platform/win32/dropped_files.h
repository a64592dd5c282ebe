#pragma once
// Files dropped onto a window that takes them (DragAcceptFiles): the names that WM_DROPFILES
// hands over, for the window's toolkit-free logic to judge.

#include <string>
#include <vector>

#include "platform/os/windows_api.h"
// After <windows.h>: HDROP and the drop calls.
#include <shellapi.h>

// The dropped names as UTF-8 paths, in the order dropped, of any length; the drop's memory is
// released (DragFinish), so the handle is gone afterwards.
std::vector<std::string> TakeDroppedFiles(HDROP drop);
