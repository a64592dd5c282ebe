#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/exceptions.h"
#include "platform/stream.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

TEST(SaveFileAtomically, ReplacesTheTargetWhole) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, Bytes(50, 1));
  WriteBytes(target + ".tmp", Bytes(3, 9));  // leftover of a broken run
  SaveFileAtomically(target, [](TStream& s) { s.WriteBuffer("new", 3); });
  EXPECT_EQ(ReadBytes(target), (Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
}

TEST(SaveFileAtomically, FailureKeepsTheOldTargetAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, Bytes(50, 1));
  EXPECT_THROW(SaveFileAtomically(target,
                                  [](TStream& s) {
                                    s.WriteBuffer("half", 4);
                                    throw EWriteError(SWriteError);
                                  }),
               EWriteError);
  EXPECT_EQ(ReadBytes(target), Bytes(50, 1));
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
}

TEST(SaveFileAtomically, MissingFolderRaisesCreateError) {
  TempFolder folder;
  EXPECT_THROW(SaveFileAtomically(folder.File("none/x.bmp"), [](TStream&) {}), EFCreateError);
}
