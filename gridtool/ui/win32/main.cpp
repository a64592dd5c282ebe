// tolvane [FOLDER]: the grid overlay tool, in native windows. Its first map folder is FOLDER, or
// without one the folder of its own program file.

#include <exception>

#include "gridtool/ui/win32/main_form.h"
#include "gridtool/ui/window_texts.h"
#include "mapfiles/map_folder_texts.h"
#include "platform/os/file_system.h"
#include "platform/win32/program_start.h"
#include "platform/win32/window_kit.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  int exitCode = 0;
  const std::optional<std::string> folder =
      StartGuiProgram("tolvane", TolvaneDescription, MapFolderArgumentWords, exitCode);
  if (!folder) return exitCode;
  try {
    TMainWindow form(ProgramFileName(), *folder);
    form.Show(showCommand);
    return RunMessageLoop();
  } catch (const std::exception& error) {
    ShowErrorBox(nullptr, error.what());
    return 1;
  }
}
