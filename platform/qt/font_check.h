#pragma once
// Whether the fonts on this system can show a window's texts. Without a Japanese font Qt
// draws every Japanese character as a box and says nothing; the programs say why at start.

#include <QString>

class QWidget;

// The package that brings a font for the windows' Japanese texts on Debian.
inline constexpr const char* kJapaneseFontPackage = "fonts-ipafont-gothic";

// The characters of the window's texts (its title, labels, buttons, group boxes and list
// items) that no installed font can draw in the font of the widget showing them, each once,
// in the order found. Spaces and control characters are left out.
QString UnshowableCharacters(const QWidget& window);

// A line for standard error naming the font package when some of the window's texts cannot
// be shown, for the program `program`; empty when every text can be shown.
QString MissingFontNote(const QWidget& window, const QString& program);

// Writes MissingFontNote for the running program to standard error, if there is one.
void ReportMissingFont(const QWidget& window);
