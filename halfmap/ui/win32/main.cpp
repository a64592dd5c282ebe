// brevik [FOLDER]: the half-scale map repair tool, in a native window. It works on the maps in
// FOLDER, or without one in its own folder (asking once for the map folder when that holds no map).

#include "halfmap/repair_controller.h"
#include "halfmap/ui/win32/form1.h"
#include "mapfiles/map_folder_texts.h"
#include "platform/gui/handler_guard.h"
#include "platform/win32/error_box.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/program_start.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  int exitCode = 0;
  const std::optional<std::string> folder =
      StartGuiProgram("brevik", kProgramDescription, kMapFolderArgumentWords, exitCode);
  if (!folder) return exitCode;
  // A window that cannot be made is said so in a box of its own.
  const THandlerGuard guard(ErrorBoxOver(nullptr));
  exitCode = 1;
  guard.Run([&] {
    const TStartFolder start = StartFolder(*folder);
    TForm1 form(start.folder, start.origin);
    form.Show(showCommand);
    exitCode = RunMessageLoop();
  });
  return exitCode;
}
