#pragma once
// What a failure's message leaves unsaid about the file it met. Most messages name their file
// and the system's reason ('Cannot open file "…". Permission denied'); a short read says no more
// than "Stream read error", and a reader's message about a file that is no bitmap at all
// ("LoadDIBFromStream: File type is invalid") does not say what the file is. The windows and
// the command-line tools add the file and this reason to such a message, each in its own layout.

#include <string>

// True when the message names the file already.
bool MessageNamesFile(const std::string& message, const std::string& file);

// For a message met while reading file, when the file is no BMP file at all: what it is, as
// words that follow its name ("is not a BMP file but text", see platform/os/file_kind.h).
// Empty when the file begins as a BMP file does, and for messages about writing or memory.
std::string NotBmpFileReason(const std::string& message, const std::string& file);

// The reason behind a bare message about file: for a file that is no BMP file, what it is
// ("it is not a BMP file but a PNG picture"); else for a short read, where the file ends ("the
// file ends after 2000 bytes"); empty when there is nothing to add.
std::string FailureReason(const std::string& message, const std::string& file);
