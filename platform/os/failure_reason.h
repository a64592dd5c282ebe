#pragma once
// What a failure's message leaves unsaid about the file it met. Most messages name their file
// and the system's reason ('Cannot open file "…". Permission denied'); a short read says no more
// than "Stream read error". The windows and the command-line tools add the file and this reason
// to such a message, each in its own layout.

#include <string>

// True when the message names the file already.
bool MessageNamesFile(const std::string& message, const std::string& file);

// The reason behind a bare message about file: for a short read, where the file ends ("the file
// ends after 2000 bytes"); empty when there is nothing to add.
std::string FailureReason(const std::string& message, const std::string& file);
