// The system's own UTF-16 command line, split as the C run-time splits it (CommandLineToArgvW);
// argv (ANSI) is not used.

#include "platform/os/program_arguments.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
// After <windows.h>:
#include <shellapi.h>

std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8Text(wide[i]));
  LocalFree(wide);
  return arguments;
}
