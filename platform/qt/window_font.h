#pragma once
// The windows' fonts on Qt (platform/gui/window_fonts.h): the family the window was drawn with,
// then Japanese fonts found on Linux, then the system's own font and sans-serif, 12 pixels high.

#include <QFont>

#include "platform/gui/window_fonts.h"

QFont WindowFont(TWindowFontRole role);

class QLabel;

// Sizes a label to its text; if the text is wider than maxWidth, sets its letters
// a little closer (down to 90 %) so the text shows whole with the fonts at hand.
void FitLabelToWidth(QLabel* label, int maxWidth);
