#include "platform/gui/window_fonts.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameFamily(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);  // bytes of UTF-8 sequences are never ASCII letters
  });
}

bool Installed(const std::string& family, const std::vector<std::string>& installedFamilies) {
  return std::any_of(installedFamilies.begin(), installedFamilies.end(),
                     [&](const std::string& installed) { return SameFamily(installed, family); });
}

}  // namespace

const char* OwnFontFamily(TWindowFontRole role) {
  return role == TWindowFontRole::Main ? kMainWindowFontFamily : kDialogFontFamily;
}

std::vector<std::string> FallbackFontFamilies(TWindowFontRole role) {
  return {OwnFontFamily(role), "IPAPGothic", "Noto Sans CJK JP"};
}

TWindowFontChoice ChooseWindowFont(TWindowFontRole role, TUiLanguage language,
                                   const std::vector<std::string>& installedFamilies) {
  if (language == TUiLanguage::English) return {};
  for (const char* family : {OwnFontFamily(role), kWindowsJapaneseUiFontFamily})
    if (Installed(family, installedFamilies)) return {family};
  return {};
}
