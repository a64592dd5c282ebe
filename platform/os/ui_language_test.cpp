// The language of the windows and messages: the names that choose it, and the Windows language
// ids that the user's UI language is given as.

#include "platform/os/ui_language.h"

#include <gtest/gtest.h>

TEST(UiLanguage, IsJapaneseUntilSetAndTheCommandLinesNamesChooseIt) {
  EXPECT_EQ(UiLanguage(), TUiLanguage::Japanese);
  struct Case {
    const char* name;
    std::optional<TUiLanguage> language;
  };
  for (const Case& c : {Case{"ja", TUiLanguage::Japanese}, Case{"en", TUiLanguage::English}, Case{"", std::nullopt},
                        Case{"EN", std::nullopt}, Case{"english", std::nullopt}, Case{"ja_JP", std::nullopt},
                        Case{"fr", std::nullopt}}) {
    EXPECT_EQ(UiLanguageNamed(c.name), c.language) << c.name;
    if (c.language) {
      EXPECT_STREQ(UiLanguageName(*c.language), c.name);
    }
  }
}

TEST(UiLanguage, OfAWindowsLanguageIdIsJapaneseForEveryJapaneseIdAndTheNeutralOne) {
  struct Case {
    std::uint16_t id;
    TUiLanguage language;
  };
  for (const Case& c : {Case{0x0411, TUiLanguage::Japanese},    // ja-JP
                        Case{0x0011, TUiLanguage::Japanese},    // ja, no region
                        Case{0x0000, TUiLanguage::Japanese},    // neutral: no language
                        Case{0x0409, TUiLanguage::English},     // en-US
                        Case{0x0809, TUiLanguage::English},     // en-GB
                        Case{0x0407, TUiLanguage::English},     // de-DE
                        Case{0x0804, TUiLanguage::English},     // zh-CN
                        Case{0x0412, TUiLanguage::English}}) {  // ko-KR
    EXPECT_EQ(UiLanguageOfLanguageId(c.id), c.language) << std::hex << c.id;
  }
}
