#include "platform/os/ui_language.h"

#include <algorithm>
#include <cctype>

namespace {

TUiLanguage gLanguage = TUiLanguage::Japanese;

// The language part of a locale name or LANGUAGE entry, lower case: "ja" of "ja_JP.UTF-8",
// empty for the names that stand for no language ("C", "C.UTF-8", "POSIX").
std::string LanguageCode(std::string_view name) {
  const std::string_view code = name.substr(0, name.find_first_of("_.@-"));
  std::string lower(code);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "c" || lower == "posix") return {};
  return lower;
}

TUiLanguage LanguageOfCode(const std::string& code) {
  return code.empty() || code == "ja" ? TUiLanguage::Japanese : TUiLanguage::English;
}

}  // namespace

TUiLanguage UiLanguage() { return gLanguage; }

void SetUiLanguage(TUiLanguage language) { gLanguage = language; }

std::optional<TUiLanguage> UiLanguageNamed(std::string_view name) {
  if (name == "ja") return TUiLanguage::Japanese;
  if (name == "en") return TUiLanguage::English;
  return std::nullopt;
}

const char* UiLanguageName(TUiLanguage language) { return language == TUiLanguage::English ? "en" : "ja"; }

TUiLanguage UiLanguageOfLocale(const TLocaleVariables& variables) {
  const std::string_view list = variables.language;
  const std::size_t start = list.find_first_not_of(':');
  if (start != std::string_view::npos) {
    const std::string first = LanguageCode(list.substr(start, list.find(':', start) - start));
    if (!first.empty()) return LanguageOfCode(first);
  }
  // The locale of messages: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const std::string* locale : {&variables.lcAll, &variables.lcMessages, &variables.lang})
    if (!locale->empty()) return LanguageOfCode(LanguageCode(*locale));
  return TUiLanguage::Japanese;
}

TUiLanguage UiLanguageOfLanguageId(std::uint16_t languageId) {
  constexpr std::uint16_t kPrimaryMask = 0x3FF, kNeutral = 0x00, kJapanese = 0x11;
  const std::uint16_t primary = languageId & kPrimaryMask;
  return primary == kNeutral || primary == kJapanese ? TUiLanguage::Japanese : TUiLanguage::English;
}
