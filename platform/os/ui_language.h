#pragma once
// The language of the programs' windows and messages: Japanese, the programs' own, or English
// for everyone else. Chosen once at start (the --lang option, else the system's language) and
// read wherever a text is shown.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TUiLanguage : std::uint8_t { Japanese, English };

// The language of this process: Japanese until SetUiLanguage is called.
TUiLanguage UiLanguage();
void SetUiLanguage(TUiLanguage language);

// The language that "ja" or "en" names on a command line; nothing for any other word.
std::optional<TUiLanguage> UiLanguageNamed(std::string_view name);
// "ja" or "en".
const char* UiLanguageName(TUiLanguage language);

// The variables that name the language of messages on POSIX systems.
struct TLocaleVariables {
  std::string language;    // LANGUAGE: a list of languages parted by ':'
  std::string lcAll;       // LC_ALL
  std::string lcMessages;  // LC_MESSAGES
  std::string lang;        // LANG
};

// The language that the variables ask for. LANGUAGE's first entry names it when it names a
// language; otherwise the locale of messages does (LC_ALL, else LC_MESSAGES, else LANG: the
// first that is set). Japanese when that is Japanese ("ja", "ja_JP.UTF-8") or names no language
// at all (empty, "C", "C.UTF-8", "POSIX"); English for any other language.
TUiLanguage UiLanguageOfLocale(const TLocaleVariables& variables);

// The language of a Windows language id (GetUserDefaultUILanguage): Japanese for any Japanese
// id and for the neutral one, which names no language; English for any other.
TUiLanguage UiLanguageOfLanguageId(std::uint16_t languageId);

// The language of the system's user interface: on POSIX from the environment's variables, on
// Windows the user's UI language.
TUiLanguage SystemUiLanguage();
