#pragma once
// The windows' fonts: the family the window was drawn with first, then Japanese
// fonts found on Linux, then the system's sans-serif, 12 pixels high.

#include <QFont>
#include <QString>

QFont WindowFont(const QString& firstFamily);

class QLabel;

// Sizes a label to its text; if the text is wider than maxWidth, sets its letters
// a little closer (down to 90 %) so the text shows whole with the fonts at hand.
void FitLabelToWidth(QLabel* label, int maxWidth);
