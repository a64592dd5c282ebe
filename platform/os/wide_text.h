#pragma once
// Text crosses into Windows as UTF-16 and comes back as UTF-8: the program keeps every name
// and text in UTF-8, and converts only at the system's calls.

#include <string>
#include <string_view>

// SystemErrorText, the system's reason for an error number, lives there; code that came to it
// through this header still finds it.
#include "platform/os/system_error.h"

// Invalid UTF-8 becomes U+FFFD, as the system's own conversion does.
std::wstring WideText(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf8Text(std::wstring_view utf16);
