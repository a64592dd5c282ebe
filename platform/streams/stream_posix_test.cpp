// File streams on POSIX: named pipes, folder modes and full devices.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/exceptions.h"
#include "platform/streams/file_stream.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

// A named pipe where a file should be must not wait for a writer or reader that never comes.
TEST(FileStream, NamedPipeOpensWithoutWaitingAndReadsAsEmpty) {
  TempFolder folder;
  const std::string pipe = folder.File("MAP0-1.BMP");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ::alarm(20);  // a hang ends the test as a failure instead of blocking the suite
  {
    TFileStream in(pipe, fmOpenRead | fmShareDenyWrite);
    char byte;
    EXPECT_THROW(in.ReadBuffer(&byte, 1), EReadError);
  }
  EXPECT_THROW(TFileStream(pipe, fmCreate), EFCreateError);  // no reader
  ::alarm(0);
}

TEST(FileStream, CreateInReadOnlyFolderRaisesCreateError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  TempFolder folder;
  ::chmod(folder.Path().c_str(), 0555);
  EXPECT_THROW(TFileStream(folder.File("x.bmp"), fmCreate), EFCreateError);
}

TEST(FileStream, WritesToAFullDeviceRaiseWriteError) {
  TFileStream full("/dev/full", fmOpenWrite);
  char data[16] = {};
  EXPECT_THROW(full.WriteBuffer(data, sizeof data), EWriteError);
}
