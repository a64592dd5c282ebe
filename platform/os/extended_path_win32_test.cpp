// Names of any length on Windows: every path reaches the file calls full, normalised and in
// the extended-length form, which the system takes at any length even where the long-path
// policy is off. (Wine has no limit of its own, so what shows the limit lifted on a default PC
// is the form each path takes: the tables below.)

#include <gtest/gtest.h>

#include "platform/os/extended_path.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/streams/atomic_file.h"
#include "platform/streams/replacement_file.h"
#include "platform/streams/stream.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

std::wstring WorkingFolder() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  return folder;
}

// A folder name that makes a path of well over 300 characters.
const std::string kLongName(60, 'L');

}  // namespace

TEST(SystemPath, FullNormalisedAndExtended) {
  const std::wstring here = L"\\\\?\\" + WorkingFolder();
  const std::wstring above = here.substr(0, here.rfind(L'\\'));
  struct Case {
    const char* path;
    std::wstring expected;
  };
  for (const Case& c : {
           Case{"C:\\maps\\MAP0-X1.BMP", L"\\\\?\\C:\\maps\\MAP0-X1.BMP"},
           Case{"c:\\地図\\MAP0-X1.BMP", L"\\\\?\\c:\\地図\\MAP0-X1.BMP"},
           Case{"\\\\server\\share\\maps", L"\\\\?\\UNC\\server\\share\\maps"},
           Case{"//server/share/maps/", L"\\\\?\\UNC\\server\\share\\maps"},
           Case{"maps\\MAP0-X1.BMP", here + L"\\maps\\MAP0-X1.BMP"},
           Case{".", here},
           Case{"..\\maps", above + L"\\maps"},
           Case{"C:\\maps\\.\\old\\..\\MAP0-X1.BMP", L"\\\\?\\C:\\maps\\MAP0-X1.BMP"},
           Case{"C:\\..\\..\\maps", L"\\\\?\\C:\\maps"},
           Case{"\\\\server\\share\\a\\..\\..\\maps", L"\\\\?\\UNC\\server\\share\\maps"},
           Case{"C:/maps/sub/MAP0-X1.BMP", L"\\\\?\\C:\\maps\\sub\\MAP0-X1.BMP"},
           Case{"C:\\maps\\\\sub", L"\\\\?\\C:\\maps\\sub"},
           Case{"C:\\maps\\", L"\\\\?\\C:\\maps"},
           Case{"C:\\maps\\\\", L"\\\\?\\C:\\maps"},
           Case{"C:\\", L"\\\\?\\C:\\"},
           Case{"C:/", L"\\\\?\\C:\\"},
           Case{"\\\\server\\share\\", L"\\\\?\\UNC\\server\\share\\"},
           // What the system itself drops from a name (no name can end in a dot or a space).
           Case{"C:\\maps\\MAP0-X1.BMP. ", L"\\\\?\\C:\\maps\\MAP0-X1.BMP"},
           // Taken as they stand: the extended form does no clean-up, and neither do we.
           Case{"\\\\?\\C:\\maps\\..\\MAP0-X1.BMP", L"\\\\?\\C:\\maps\\..\\MAP0-X1.BMP"},
           Case{"\\\\?\\UNC\\server\\share\\maps", L"\\\\?\\UNC\\server\\share\\maps"},
           Case{"\\\\.\\pipe\\maps", L"\\\\.\\pipe\\maps"},
           Case{"", L""},
       }) {
    EXPECT_EQ(SystemPath(c.path), c.expected) << c.path;
  }
  // A long path stays whole: nothing of it is cut at 260 characters.
  const std::string deep = "C:\\" + kLongName + "\\" + kLongName + "\\" + kLongName + "\\" + kLongName + "\\" +
                           kLongName + "\\..\\MAP0-X1.BMP";
  EXPECT_EQ(SystemPath(deep), WideText("\\\\?\\C:\\" + kLongName + "\\" + kLongName + "\\" + kLongName + "\\" +
                                       kLongName + "\\MAP0-X1.BMP"));
}

TEST(SystemPath, PrefixesAndRoots) {
  struct Case {
    std::wstring path, plain;
    std::size_t root;
  };
  for (const Case& c : {
           Case{L"\\\\?\\C:\\maps", L"C:\\maps", 7},
           Case{L"\\\\?\\C:\\", L"C:\\", 7},
           Case{L"\\\\?\\UNC\\server\\share\\maps", L"\\\\server\\share\\maps", 21},
           Case{L"\\\\?\\UNC\\server\\share", L"\\\\server\\share", 20},
           Case{L"\\\\?\\Volume{0b1c}\\maps", L"\\\\?\\Volume{0b1c}\\maps", 0},
           Case{L"C:\\maps", L"C:\\maps", 3},
           Case{L"\\\\server\\share\\maps", L"\\\\server\\share\\maps", 15},
           Case{L"maps", L"maps", 0},
       }) {
    EXPECT_EQ(WithoutExtendedPrefix(c.path), c.plain) << c.path;
    EXPECT_EQ(RootLength(c.path), c.root) << c.path;
  }
  EXPECT_EQ(ExtendedLengthForm(L"D:\\maps"), L"\\\\?\\D:\\maps");
  EXPECT_EQ(ExtendedLengthForm(L"\\\\server\\share"), L"\\\\?\\UNC\\server\\share");
  EXPECT_EQ(ExtendedLengthForm(L"maps"), L"maps");
  EXPECT_EQ(JoinedPath(L"\\\\?\\C:\\", L"*"), L"\\\\?\\C:\\*");
  EXPECT_EQ(JoinedPath(L"\\\\?\\C:\\maps", L"*"), L"\\\\?\\C:\\maps\\*");
}

// Every file call of the platform layer on a folder more than 300 characters deep.
TEST(SystemPath, EveryFileCallWorksInAFolderOver300CharactersDeep) {
  TempFolder folder;
  std::string deep = folder.Path();
  for (int level = 0; deep.size() <= 320; ++level) deep += "\\" + kLongName;
  ASSERT_EQ(MakeFolders(deep), "");
  EXPECT_TRUE(DirectoryExists(deep));
  const std::string map = deep + "\\MAP0-X1.BMP", backup = deep + "\\MAP0-X1.OLD";
  SaveFileAtomically(map, [](TStream& out) { out.WriteBuffer("old", 3); });
  {
    const TFolderLock lock(deep);
    EXPECT_TRUE(lock.Held());
    SaveFileAtomically(
        map, [](TStream& out) { out.WriteBuffer("new!", 4); },
        [&](TStream&) { EXPECT_TRUE(KeepUnderSecondName(map, backup, false)); });
  }
  EXPECT_TRUE(FileExists(map));
  EXPECT_EQ(FileSize(map), 4);
  EXPECT_EQ(FileSize(backup), 3);
  EXPECT_EQ(FolderEntryNames(deep), (std::vector<std::string>{"MAP0-X1.BMP", "MAP0-X1.OLD"}));
  EXPECT_TRUE(CopyFile(backup, deep + "\\copy", true));
  EXPECT_TRUE(RenameFile(deep + "\\copy", deep + "\\moved"));
  EXPECT_TRUE(DeleteFile(deep + "\\moved"));
  EXPECT_TRUE(SameFolder(deep, deep + "\\."));
  EXPECT_EQ(MissingReason(map), "");
  EXPECT_NE(MissingReason(deep + "\\none"), "");
}
