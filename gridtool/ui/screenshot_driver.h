#pragma once
// A test-only tour of the program's windows that saves a PNG of each: the main
// window idle, with an offset, during a run and after it, the offset dialog and
// the about box. Used by scripts/screenshots through the environment variable
// below; without it the program takes no notice of any of this.

#include <QString>

class TForm1;

inline constexpr const char* ScreenshotFolderVariable = "TOLVANE_SCREENSHOTS";

// Starts the tour once the event loop runs, with the maps of outFolder/maps; the
// program quits when it is done.
void StartScreenshotTour(TForm1& form, const QString& outFolder);
