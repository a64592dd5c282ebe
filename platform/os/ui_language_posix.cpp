// The system's language on POSIX: the environment's locale variables.

#include <cstdlib>

#include "platform/os/ui_language.h"

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

TUiLanguage SystemUiLanguage() {
  return UiLanguageOfLocale({Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")});
}
