#pragma once
// The system's reason for a failed call, in the system's own words: the message of its own
// error number (errno on POSIX, GetLastError() on Windows, whose numbers mean other things:
// 112 is "disk full" there and no errno at all). Every message that names a system's reason
// takes it from here, with a number of the same system.

#include <string>

// The system's message for error, without a line break at its end: strerror on POSIX,
// FormatMessageW on Windows (in the language of the user's Windows). "System error N" where the
// system has no text for it.
std::string SystemErrorText(unsigned long error);
