#pragma once
// The fonts of the programs' windows, chosen here for both toolkits. The windows were drawn with
// two fonts, 12 pixels high: "ＭＳ Ｐゴシック" (tolvane's main window, its about box and its map
// view) and "MS Shell Dlg 2" (tolvane's offset dialog and brevik's window).

#include <string>
#include <vector>

#include "platform/os/ui_language.h"

enum class TWindowFontRole : unsigned char { Main, Dialog };

inline constexpr const char* kMainWindowFontFamily = "ＭＳ Ｐゴシック";
inline constexpr const char* kDialogFontFamily = "MS Shell Dlg 2";
// The Japanese font of the user interface that every Windows 10 and 11 has.
inline constexpr const char* kWindowsJapaneseUiFontFamily = "Yu Gothic UI";
// The height the windows were drawn with, in pixels at 96 dpi.
inline constexpr int kWindowFontPixels = 12;

// The font the windows of the role were drawn with: their own.
const char* OwnFontFamily(TWindowFontRole role);

// For a toolkit that falls back through a list of families by itself (Qt): the windows' own
// family, then the Japanese fonts of Linux (IPA PGothic, Noto Sans CJK JP); the toolkit adds
// its system's own font and sans-serif. The same in both languages: the English texts were
// fitted to the Latin letters of these fonts.
std::vector<std::string> FallbackFontFamilies(TWindowFontRole role);

// A window's font for a system whose font mapper takes one family (Windows).
struct TWindowFontChoice {
  // The family, 12 pixels high at 96 dpi in the Japanese character set (Shift-JIS); empty for the
  // system's message font at its own height, in the default character set.
  std::string Family;
  bool IsMessageFont() const { return Family.empty(); }
  friend bool operator==(const TWindowFontChoice&, const TWindowFontChoice&) = default;
};

// The Japanese windows take their own font where it is installed, else Yu Gothic UI where
// that is, else the message font. The English ones take the message font: a Latin text asked
// for in Shift-JIS, or in a Japanese font that an English or German Windows lacks, is drawn in
// whatever the font mapper picks. installedFamilies: the families the system offers (a name
// the system substitutes counts, as "MS Shell Dlg 2" does on every Windows); compared without
// regard to the case of ASCII letters, as Windows compares face names.
TWindowFontChoice ChooseWindowFont(TWindowFontRole role, TUiLanguage language,
                                   const std::vector<std::string>& installedFamilies);
