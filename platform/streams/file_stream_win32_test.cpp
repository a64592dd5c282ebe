// File streams on Windows: share modes that bind every program, not only ours, and names
// beyond the system's code page.

#include <gtest/gtest.h>

#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/streams/file_stream.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

// Opens the file as another program would, with the system's call: the error, or 0 when granted.
DWORD OpenAsAnotherProgram(const std::string& path, DWORD access, DWORD share) {
  const HANDLE file = CreateFileW(WideText(path).c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(file);
  return 0;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

TEST(FileStreamShareModes, ADenyWriteReaderKeepsEveryWriterAndRenameOut) {
  TempFolder folder;
  const std::string name = folder.File("MAP0-1.BMP");
  WriteBytes(name, Bytes(10, 1));
  TFileStream reader(name, fmOpenRead | fmShareDenyWrite);
  EXPECT_EQ(OpenAsAnotherProgram(name, GENERIC_WRITE, kShareAll), DWORD{ERROR_SHARING_VIOLATION});
  EXPECT_EQ(OpenAsAnotherProgram(name, GENERIC_READ, kShareAll), 0u);
  EXPECT_FALSE(RenameFile(name, folder.File("moved")));
  EXPECT_FALSE(DeleteFile(name));
  EXPECT_THROW(TFileStream(name, fmOpenWrite), EFOpenError);
  EXPECT_EQ(ReadBytes(name), Bytes(10, 1));
}

TEST(FileStreamShareModes, AWriterLetsPlainReadersInButNoDenyWriteReaderOrWriter) {
  TempFolder folder;
  const std::string name = folder.File("MAP0-X1.BMP");
  TFileStream writer(name, fmCreate);
  writer.WriteBuffer("abc", 3);
  EXPECT_NO_THROW(TFileStream(name, fmOpenRead));
  EXPECT_THROW(TFileStream(name, fmOpenRead | fmShareDenyWrite), EFOpenError);
  EXPECT_THROW(TFileStream(name, fmCreate), EFCreateError);
  EXPECT_EQ(OpenAsAnotherProgram(name, GENERIC_WRITE, kShareAll), DWORD{ERROR_SHARING_VIOLATION});
}

TEST(FileStreamShareModes, AFileAnotherProgramWritesIsNotReadWithDenyWrite) {
  TempFolder folder;
  const std::string name = folder.File("MAP0-1.BMP");
  WriteBytes(name, Bytes(4, 2));
  const HANDLE other =
      CreateFileW(WideText(name).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  try {
    TFileStream reader(name, fmOpenRead | fmShareDenyWrite);
    ADD_FAILURE() << "read while another program writes";
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("MAP0-1.BMP"), std::string::npos) << e.what();
  }
  CloseHandle(other);
}

// Names are UTF-8 inside the programs and UTF-16 on the disk: a Japanese folder and file name
// arrive as the same characters.
TEST(FileStreamNames, JapaneseNamesReachTheDiskAsTheirCharacters) {
  TempFolder folder;
  const std::string japanese = folder.File("地図フォルダ");
  ASSERT_TRUE(CreateDirectoryW(WideText(japanese).c_str(), nullptr));
  const std::string name = japanese + kPathDelim + "徳之島マップ.BMP";
  {
    TFileStream out(name, fmCreate);
    out.WriteBuffer("map", 3);
  }
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(WideText(japanese + kPathDelim + "*.BMP").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  FindClose(search);
  EXPECT_EQ(std::wstring(found.cFileName), std::wstring(L"\u5fb3\u4e4b\u5cf6\u30de\u30c3\u30d7.BMP"));
  EXPECT_TRUE(FileExists(name));
  EXPECT_TRUE(DirectoryExists(japanese));
  EXPECT_EQ(FolderEntryNames(japanese), std::vector<std::string>{"徳之島マップ.BMP"});
  EXPECT_EQ(ReadBytes(name), (Bytes{'m', 'a', 'p'}));
  try {
    TFileStream missing(japanese + kPathDelim + "無い.BMP", fmOpenRead);
    ADD_FAILURE() << "opened a missing file";
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("無い.BMP"), std::string::npos) << e.what();
  }
}
