#pragma once
// Tests: the process's language set for a while (a test in English), and the one before put
// back when the scope ends.

#include "platform/os/ui_language.h"

namespace testing_support {

class TUiLanguageScope {
 public:
  explicit TUiLanguageScope(TUiLanguage language) : before_(UiLanguage()) { SetUiLanguage(language); }
  ~TUiLanguageScope() { SetUiLanguage(before_); }
  TUiLanguageScope(const TUiLanguageScope&) = delete;
  TUiLanguageScope& operator=(const TUiLanguageScope&) = delete;

 private:
  TUiLanguage before_;
};

}  // namespace testing_support
