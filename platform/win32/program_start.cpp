#include "platform/win32/program_start.h"

#include <vector>

#include "platform/gui/folder_arguments.h"
#include "platform/os/windows_api.h"
// After <windows.h>:
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "platform/os/program_arguments.h"
#include "platform/os/wide_text.h"
#include "platform/win32/window_kit.h"
#include "version.h"

namespace {

void ShowText(const std::string& programName, const std::string& text, UINT icon) {
  MessageBoxW(nullptr, WideText(text).c_str(), WideText(programName).c_str(), MB_OK | icon);
}

}  // namespace

std::optional<std::string> StartGuiProgram(const std::string& programName, const std::string& description,
                                           int& exitCode) {
  exitCode = 0;
  const TFolderArguments parsed = ParseFolderArguments(ProgramArguments(0, nullptr));
  switch (parsed.request) {
    case TFolderArguments::TRequest::Help:
      ShowText(programName, FolderArgumentsUsage(programName, description), MB_ICONINFORMATION);
      return std::nullopt;
    case TFolderArguments::TRequest::Version:
      ShowText(programName, programName + " " VARKEL_VERSION, MB_ICONINFORMATION);
      return std::nullopt;
    case TFolderArguments::TRequest::Error:
      ShowText(programName, programName + ": " + parsed.problem + "\n" + FolderArgumentsUsage(programName, description),
               MB_ICONERROR);
      exitCode = 2;
      return std::nullopt;
    case TFolderArguments::TRequest::Run: break;
  }
  // The shell's folder browser wants COM in a single-threaded apartment.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  StartCommonControls(ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS);
  return parsed.folder;
}
