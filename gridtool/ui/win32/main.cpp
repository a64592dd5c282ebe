// tolvane [FOLDER]: the grid overlay tool, in native windows. Its first map folder is FOLDER, or
// without one the folder of its own program file.

#include "gridtool/ui/win32/main_form.h"
#include "gridtool/ui/window_texts.h"
#include "mapfiles/map_folder_texts.h"
#include "platform/gui/handler_guard.h"
#include "platform/os/file_system.h"
#include "platform/win32/error_box.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/program_start.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  int exitCode = 0;
  const std::optional<std::string> folder =
      StartGuiProgram("tolvane", kTolvaneDescription, kMapFolderArgumentWords, exitCode);
  if (!folder) return exitCode;
  // A window that cannot be made is said so in a box of its own.
  const THandlerGuard guard(ErrorBoxOver(nullptr));
  exitCode = 1;
  guard.Run([&] {
    TForm1 form(ProgramFileName(), *folder);
    form.Show(showCommand);
    exitCode = RunMessageLoop();
  });
  return exitCode;
}
