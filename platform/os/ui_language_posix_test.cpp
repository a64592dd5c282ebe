// The language the programs choose from the environment on POSIX systems.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "platform/os/ui_language.h"

namespace {

constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the four variables for one case (nullptr: unset) and puts the test's own back after it.
class TLocaleEnvironment {
 public:
  explicit TLocaleEnvironment(const std::array<const char*, 4>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const char* old = std::getenv(kVariables[i]);
      saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
      Set(kVariables[i], values[i]);
    }
  }
  ~TLocaleEnvironment() {
    for (std::size_t i = 0; i < saved_.size(); ++i) Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }

 private:
  static void Set(const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  std::array<std::optional<std::string>, 4> saved_;
};

}  // namespace

TEST(SystemUiLanguage, FollowsTheLocaleVariablesAndIsJapaneseWhereTheyNameNoLanguage) {
  constexpr TUiLanguage ja = TUiLanguage::Japanese, en = TUiLanguage::English;
  struct Case {
    std::array<const char*, 4> variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    TUiLanguage chosen;
  };
  const Case cases[] = {
      // No language named at all: what CI and the tests run with.
      {{nullptr, nullptr, nullptr, nullptr}, ja},
      {{"", "", "", ""}, ja},
      {{nullptr, nullptr, nullptr, "C"}, ja},
      {{nullptr, nullptr, nullptr, "C.UTF-8"}, ja},
      {{nullptr, "POSIX", nullptr, nullptr}, ja},
      {{"", nullptr, "C.utf8", nullptr}, ja},
      // A Japanese system, in any of the forms a locale takes.
      {{nullptr, nullptr, nullptr, "ja_JP.UTF-8"}, ja},
      {{nullptr, nullptr, nullptr, "ja_JP.eucJP"}, ja},
      {{"ja", nullptr, nullptr, "C.UTF-8"}, ja},
      {{"ja_JP:en_US", nullptr, nullptr, "en_US.UTF-8"}, ja},
      // Any other language is English.
      {{nullptr, nullptr, nullptr, "en_US.UTF-8"}, en},
      {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, en},
      {{nullptr, nullptr, nullptr, "sr_RS@latin"}, en},
      {{nullptr, nullptr, nullptr, "fr"}, en},
      // LANGUAGE's first entry comes before the locale, and a list may begin with an empty entry.
      {{"en_GB:en", nullptr, nullptr, "ja_JP.UTF-8"}, en},
      {{"fr:ja", nullptr, nullptr, "ja_JP.UTF-8"}, en},
      {{":de", nullptr, nullptr, "ja_JP.UTF-8"}, en},
      {{"en", nullptr, nullptr, "C"}, en},
      // A LANGUAGE that names no language leaves it to the locale.
      {{"C", nullptr, nullptr, "de_DE.UTF-8"}, en},
      {{":", nullptr, nullptr, "ja_JP.UTF-8"}, ja},
      // LC_ALL overrides LC_MESSAGES, which overrides LANG; C there names no language.
      {{nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, ja},
      {{nullptr, "C", "en_US.UTF-8", "en_US.UTF-8"}, ja},
      {{nullptr, "", "en_US.UTF-8", "ja_JP.UTF-8"}, en},
      {{nullptr, nullptr, "C.UTF-8", "en_US.UTF-8"}, ja},
      {{nullptr, nullptr, nullptr, "JA_jp.UTF-8"}, ja},
  };
  for (const Case& c : cases) {
    const TLocaleEnvironment environment(c.variables);
    std::ostringstream shown;
    for (std::size_t i = 0; i < c.variables.size(); ++i) {
      shown << (i ? ", " : "") << kVariables[i] << ' ';
      if (c.variables[i])
        shown << '"' << c.variables[i] << '"';
      else
        shown << "unset";
    }
    EXPECT_EQ(SystemUiLanguage(), c.chosen) << shown.str();
  }
}
