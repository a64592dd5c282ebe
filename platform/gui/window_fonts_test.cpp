#include "platform/gui/window_fonts.h"

#include <gtest/gtest.h>

namespace {

// The font of a Windows window by language and the families installed: its own font where
// that is there (a name the system substitutes counts), else Yu Gothic UI, else the message font;
// the English windows always the message font.
TEST(ChooseWindowFont, TakesItsOwnFontElseYuGothicUiElseTheMessageFontAndForEnglishTheMessageFont) {
  using TFamilies = std::vector<std::string>;
  const TFamilies japaneseWindows = {"ＭＳ Ｐゴシック", "MS Shell Dlg 2", "Yu Gothic UI", "Segoe UI", "Tahoma"};
  const TFamilies englishWindows = {"MS Shell Dlg 2", "Yu Gothic UI", "Segoe UI", "Tahoma"};
  const TFamilies oldSystem = {"MS Shell Dlg 2", "Segoe UI"};
  struct TCase {
    const char* system;
    TFamilies installed;
    TWindowFontRole role;
    TUiLanguage language;
    std::string family;  // empty: the message font
  };
  const TCase cases[] = {
      {"Japanese Windows", japaneseWindows, TWindowFontRole::Main, TUiLanguage::Japanese, "ＭＳ Ｐゴシック"},
      {"Japanese Windows", japaneseWindows, TWindowFontRole::Dialog, TUiLanguage::Japanese, "MS Shell Dlg 2"},
      {"Japanese Windows", japaneseWindows, TWindowFontRole::Main, TUiLanguage::English, ""},
      {"Japanese Windows", japaneseWindows, TWindowFontRole::Dialog, TUiLanguage::English, ""},
      {"English Windows", englishWindows, TWindowFontRole::Main, TUiLanguage::Japanese, "Yu Gothic UI"},
      {"English Windows", englishWindows, TWindowFontRole::Dialog, TUiLanguage::Japanese, "MS Shell Dlg 2"},
      {"English Windows", englishWindows, TWindowFontRole::Main, TUiLanguage::English, ""},
      {"without Yu Gothic", oldSystem, TWindowFontRole::Main, TUiLanguage::Japanese, ""},
      {"without Yu Gothic", oldSystem, TWindowFontRole::Dialog, TUiLanguage::Japanese, "MS Shell Dlg 2"},
      {"no fonts known", {}, TWindowFontRole::Dialog, TUiLanguage::Japanese, ""},
      // Face names are compared as Windows compares them.
      {"other case", {"ms shell dlg 2", "YU GOTHIC UI"}, TWindowFontRole::Main, TUiLanguage::Japanese, "Yu Gothic UI"},
      {"other case", {"ms shell dlg 2"}, TWindowFontRole::Dialog, TUiLanguage::Japanese, "MS Shell Dlg 2"},
      // Under Wine the main window's own font is IPA PGothic under its name (scripts/wine-prefix).
      {"Wine",
       {"ＭＳ Ｐゴシック", "MS Shell Dlg 2", "IPAPGothic"},
       TWindowFontRole::Main,
       TUiLanguage::Japanese,
       "ＭＳ Ｐゴシック"},
  };
  for (const TCase& c : cases) {
    const TWindowFontChoice chosen = ChooseWindowFont(c.role, c.language, c.installed);
    EXPECT_EQ(chosen.Family, c.family) << c.system << ", role " << static_cast<int>(c.role) << ", "
                                       << UiLanguageName(c.language);
    EXPECT_EQ(chosen.IsMessageFont(), c.family.empty());
  }
}

// Qt falls back through the list by itself: the window's own family comes first, then the
// Japanese fonts of Linux.
TEST(FallbackFontFamilies, StartWithTheWindowsOwnFamily) {
  EXPECT_EQ(FallbackFontFamilies(TWindowFontRole::Main),
            (std::vector<std::string>{"ＭＳ Ｐゴシック", "IPAPGothic", "Noto Sans CJK JP"}));
  EXPECT_EQ(FallbackFontFamilies(TWindowFontRole::Dialog),
            (std::vector<std::string>{"MS Shell Dlg 2", "IPAPGothic", "Noto Sans CJK JP"}));
}

}  // namespace
