#pragma once
// Files dragged onto a Qt window: the local names the drag carries, for the window's
// toolkit-free logic to judge (see mapfiles/dropped_folder.h).

#include <string>
#include <vector>

class QMimeData;

// The local files and folders of the drag's URLs as the system's names (their bytes, UTF-8 for
// a name in UTF-8), in the order dragged; other URLs (a web address) are left out.
std::vector<std::string> DroppedPaths(const QMimeData& data);
