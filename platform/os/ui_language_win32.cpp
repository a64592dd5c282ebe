// The system's language on Windows: the language of the user's user interface.

#include "platform/os/ui_language.h"
#include "platform/os/windows_api.h"

TUiLanguage SystemUiLanguage() { return UiLanguageOfLanguageId(GetUserDefaultUILanguage()); }
