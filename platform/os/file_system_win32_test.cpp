// What only Windows does to names: the quoting rules of its command lines.

#include <gtest/gtest.h>

#include "platform/os/file_system.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
// After <windows.h>:
#include <shellapi.h>

namespace {

// The arguments of a command line, split as the C run-time and CommandLineToArgvW split them.
std::vector<std::string> Split(const std::wstring& commandLine) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(commandLine.c_str(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8Text(wide[i]));
  LocalFree(wide);
  return arguments;
}

}  // namespace

// A folder written "C:\My Maps\" arrives as C:\My Maps" (the backslash escapes the quote); no
// Windows name holds a '"', so it is the separator that the user wrote.
TEST(CommandLineFolder, AQuoteAtTheEndIsTheSeparatorItStoodFor) {
  EXPECT_EQ(Split(L"tolvane.exe \"C:\\My Maps\\\""), std::vector<std::string>{"C:\\My Maps\""});
  struct Case {
    const char* argument;
    const char* folder;
  };
  for (const Case& c :
       {Case{"C:\\My Maps\"", "C:\\My Maps\\"}, Case{"C:\"", "C:\\"}, Case{"\\\\server\\maps\"", "\\\\server\\maps\\"},
        Case{"C:\\My Maps\\\"", "C:\\My Maps\\"}, Case{"C:\\My Maps", "C:\\My Maps"},
        Case{"C:\\My Maps\\", "C:\\My Maps\\"}, Case{"マップ\"", "マップ\\"}, Case{"\"", "\""}, Case{"", ""}}) {
    EXPECT_EQ(CommandLineFolder(c.argument), c.folder) << c.argument;
  }
  EXPECT_EQ(CommandLineFolder(Split(L"tolvane.exe \"C:\\My Maps\\\"").front()), "C:\\My Maps\\");
}
