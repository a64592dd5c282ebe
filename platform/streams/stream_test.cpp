#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/os/exceptions.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/memory_stream.h"
#include "platform/test_support/small_file_system.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

TEST(MemoryStream, WritesGrowAndReadsComeBack) {
  TMemoryStream stream;
  const char text[] = "0123456789";
  stream.WriteBuffer(text, 10);
  EXPECT_EQ(stream.GetSize(), 10);
  stream.SetPosition(3);
  char out[4] = {};
  stream.ReadBuffer(out, 3);
  EXPECT_EQ(std::string(out), "345");
  EXPECT_EQ(stream.GetPosition(), 6);
}

TEST(MemoryStream, ShortReadReturnsWhatIsThereAndReadBufferRaises) {
  TMemoryStream stream;
  stream.WriteBuffer("abc", 3);
  stream.SetPosition(1);
  char out[8];
  EXPECT_EQ(stream.Read(out, 8), 2);
  stream.SetPosition(1);
  EXPECT_THROW(stream.ReadBuffer(out, 3), EReadError);
  stream.SetPosition(10);
  EXPECT_EQ(stream.Read(out, 1), 0);
}

TEST(MemoryStream, WritingPastTheEndZeroFillsTheGap) {
  TMemoryStream stream;
  stream.SetPosition(4);
  stream.WriteBuffer("x", 1);
  ASSERT_EQ(stream.GetSize(), 5);
  EXPECT_EQ(std::memcmp(stream.Memory(), "\0\0\0\0x", 5), 0);
}

TEST(MemoryStream, ImpossibleGrowthRaisesOutOfMemory) {
  TMemoryStream stream;
  EXPECT_THROW(stream.SetSize(std::int64_t(1) << 62), EOutOfMemory);
  EXPECT_EQ(stream.GetSize(), 0);
}

TEST(MemoryStream, SavesAndLoadsFiles) {
  TempFolder folder;
  TMemoryStream stream;
  stream.WriteBuffer("hello", 5);
  stream.SaveToFile(folder.File("a.bin"));
  TMemoryStream back;
  back.LoadFromFile(folder.File("a.bin"));
  ASSERT_EQ(back.GetSize(), 5);
  EXPECT_EQ(std::memcmp(back.Memory(), "hello", 5), 0);
}

TEST(FileStream, MissingFileRaisesOpenErrorNamingThePath) {
  TempFolder folder;
  try {
    TFileStream stream(folder.File("none.bmp"), fmOpenRead | fmShareDenyWrite);
    FAIL() << "no exception";
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message().find("none.bmp"), std::string::npos);
    EXPECT_NE(e.Message().find("Cannot open file"), std::string::npos);
  }
}

TEST(FileStream, FolderCannotBeOpenedAsAFile) {
  TempFolder folder;
  EXPECT_THROW(TFileStream(folder.Path(), fmOpenRead), EFOpenError);
  EXPECT_THROW(TFileStream(folder.Path(), fmCreate), EFCreateError);
}

TEST(FileStream, CreateInMissingFolderRaisesCreateError) {
  TempFolder folder;
  EXPECT_THROW(TFileStream(folder.File("no/such.bmp"), fmCreate), EFCreateError);
}

TEST(FileStream, CreateTruncatesAndShortReadRaisesReadError) {
  TempFolder folder;
  const std::string name = folder.File("f.bin");
  WriteBytes(name, Bytes(100, 7));
  {
    TFileStream stream(name, fmCreate);
    stream.WriteBuffer("abcd", 4);
  }
  EXPECT_EQ(ReadBytes(name).size(), 4u);
  TFileStream stream(name, fmOpenRead | fmShareDenyWrite);
  EXPECT_EQ(stream.GetSize(), 4);
  char out[8];
  EXPECT_THROW(stream.ReadBuffer(out, 5), EReadError);
}

TEST(FileStream, WriterIsRefusedWhileADenyWriteReaderHoldsTheFile) {
  TempFolder folder;
  const std::string name = folder.File("f.bin");
  WriteBytes(name, Bytes(10, 1));
  TFileStream reader(name, fmOpenRead | fmShareDenyWrite);
  EXPECT_THROW(TFileStream(name, fmCreate), EFCreateError);
  EXPECT_EQ(ReadBytes(name).size(), 10u);  // the refused create truncated nothing
  TFileStream secondReader(name, fmOpenRead | fmShareDenyWrite);
}

TEST(FileStream, SeekAndCopyFrom) {
  TempFolder folder;
  const std::string name = folder.File("f.bin");
  WriteBytes(name, Bytes{1, 2, 3, 4, 5, 6});
  TFileStream source(name, fmOpenRead);
  source.Seek(-2, TSeekOrigin::soEnd);
  TMemoryStream target;
  target.CopyFrom(source, 2);
  ASSERT_EQ(target.GetSize(), 2);
  EXPECT_EQ(target.Memory()[0], 5);
  EXPECT_THROW(target.CopyFrom(source, 1), EReadError);
}

// Between two files of one file system the system copies; into another one (a tmpfs here,
// where the system refuses) through a buffer. Either way from each file's position on.
TEST(FileStream, CopyFromFileWithinAndAcrossFileSystems) {
  TempFolder folder;
  SmallFileSystem other(1 << 22);
  Bytes bytes(3 * 1024 * 1024 + 17);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31);
  WriteBytes(folder.File("source"), bytes);
  for (const std::string& target : {folder.File("copy"), other.File("copy")}) {
    if (target == other.File("copy") && !other.Mounted()) continue;
    SCOPED_TRACE(target);
    TFileStream source(folder.File("source"), fmOpenRead);
    TFileStream copy(target, fmCreate);
    copy.WriteBuffer("head", 4);
    source.SetPosition(10);
    EXPECT_EQ(copy.CopyFromFile(source, static_cast<std::int64_t>(bytes.size()) - 20),
              static_cast<std::int64_t>(bytes.size()) - 20);
    EXPECT_EQ(source.GetPosition(), static_cast<std::int64_t>(bytes.size()) - 10);
    EXPECT_EQ(copy.CopyFromFile(source, 100), 10);  // the source ends first
    Bytes expected = {'h', 'e', 'a', 'd'};
    expected.insert(expected.end(), bytes.begin() + 10, bytes.end());
    EXPECT_TRUE(ReadBytes(target) == expected);
  }
}

TEST(FileStream, CopyFromFileIntoAFullDeviceReportsWhy) {
  TempFolder folder;
  WriteBytes(folder.File("source"), Bytes(100, 1));
  TFileStream source(folder.File("source"), fmOpenRead);
  TFileStream full("/dev/full", fmOpenWrite);
  EXPECT_LT(full.CopyFromFile(source, 100), 100);
  EXPECT_EQ(full.LastError(), ENOSPC);
}
