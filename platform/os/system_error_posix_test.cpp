// The system's reason on POSIX: strerror's words for errno's numbers.

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/os/system_error.h"

TEST(SystemErrorText, ErrnoNumbersInTheSystemsWords) {
  struct Case {
    const char* what;
    int error;
    const char* text;
  };
  for (const Case& c :
       {Case{"disk full", ENOSPC, "No space left on device"}, Case{"access denied", EACCES, "Permission denied"},
        Case{"held by another run (a lock)", EWOULDBLOCK, "Resource temporarily unavailable"},
        Case{"a file the network server lost", ESTALE, "Stale file handle"},
        Case{"a server out of reach", EHOSTUNREACH, "No route to host"}}) {
    EXPECT_EQ(SystemErrorText(static_cast<unsigned long>(c.error)), c.text) << c.what;
  }
}
