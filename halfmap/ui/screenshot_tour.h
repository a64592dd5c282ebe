#pragma once
// A test-only tour of brevik's window that saves a PNG of it ready, during a run and
// after it. Used by scripts/screenshots through the environment variable below;
// without it the program takes no notice of any of this.

#include <QString>

class QWidget;

inline constexpr const char* BrevikScreenshotVariable = "BREVIK_SCREENSHOTS";

// Starts the tour once the event loop runs; the program quits when it is done.
void StartScreenshotTour(QWidget& form, const QString& outFolder);
