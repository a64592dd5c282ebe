// brevik [FOLDER]: the half-scale map repair tool, in a native window. It works on the maps in
// FOLDER, or without one in its own folder (asking once for the map folder when that holds no map).

#include <exception>

#include "halfmap/repair_controller.h"
#include "halfmap/ui/win32/form1.h"
#include "mapfiles/map_folder_texts.h"
#include "platform/win32/program_start.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  int exitCode = 0;
  const std::optional<std::string> folder =
      StartGuiProgram("brevik", SProgramDescription, MapFolderArgumentWords, exitCode);
  if (!folder) return exitCode;
  try {
    const TStartFolder start = StartFolder(*folder);
    TRepairWindow form(start.folder, start.origin);
    form.Show(showCommand);
    return RunMessageLoop();
  } catch (const std::exception& error) {
    ShowErrorBox(nullptr, error.what());
    return 1;
  }
}
