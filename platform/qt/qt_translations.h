#pragma once
// Qt's own texts in the language of the windows: the buttons and labels of the folder picker,
// the buttons of a message box. Qt brings them in English; its Japanese catalogue, qtbase_ja,
// comes with Debian's package qt6-translations-l10n.

#include <memory>

class QTranslator;

// The package that brings Qt's Japanese texts on Debian.
inline constexpr const char* kQtTranslationsPackage = "qt6-translations-l10n";

// When the windows speak Japanese: Qt's Japanese catalogue from Qt's translations folder,
// installed into the application, which uses it as long as the translator returned lives. Null
// in English; null too where the catalogue is not installed, which is said on standard error
// with the package that brings it.
std::unique_ptr<QTranslator> TranslateQtTexts();
