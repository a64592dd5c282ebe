#pragma once
// Test helper: what the system under the tests has and how it words its reasons, so that a
// test written once checks each system's own behaviour.

#include <string>

namespace testing_support {

// True where files carry POSIX modes and inode numbers (not on Windows).
bool HasPosixFileModes();
// The system's reason for a file that is not there ("No such file or directory" on Linux).
std::string MissingFileReason();
// The same for a name whose folder is not there either (Windows says it otherwise).
std::string MissingPathReason();
// The system's number for a file that another program holds (EBUSY, ERROR_SHARING_VIOLATION),
// for faults made up by a test.
unsigned long BusyFileError();

}  // namespace testing_support
