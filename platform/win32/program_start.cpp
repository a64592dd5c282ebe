#include "platform/win32/program_start.h"

#include <vector>

#include "platform/gui/error_texts.h"
#include "platform/gui/folder_arguments.h"
#include "platform/os/windows_api.h"
// After <windows.h>:
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "platform/os/program_arguments.h"
#include "platform/os/wide_text.h"
#include "platform/win32/usage_box.h"
#include "platform/win32/window_layout.h"
#include "version.h"

namespace {

void ShowText(const std::string& programName, const std::string& text, UINT icon) {
  MessageBoxW(nullptr, WideText(text).c_str(), WideText(programName).c_str(), MB_OK | icon);
}

// A line on standard error, where the program was given one (a window program started from a
// console or with its output redirected): UTF-16 to a console, UTF-8 to a file or pipe.
void WriteStandardErrorLine(const std::string& line) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(error, &mode)) {
    const std::wstring wide = WideText(line + "\n");
    WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    const std::string bytes = line + "\n";
    WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
}

}  // namespace

std::optional<std::string> StartGuiProgram(const std::string& programName, const std::string& description,
                                           const TFolderArgumentWords& words, int& exitCode) {
  exitCode = 0;
  StartCommonControls(ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS);
  const TFolderArguments parsed = ParseFolderArguments(ProgramArguments(0, nullptr));
  switch (parsed.request) {
    case TFolderArguments::TRequest::Help:
      ShowUsageBox(programName, FolderArgumentsUsage(programName, description, words), false);
      return std::nullopt;
    case TFolderArguments::TRequest::Version:
      ShowText(programName, programName + " " VARKEL_VERSION, MB_ICONINFORMATION);
      return std::nullopt;
    case TFolderArguments::TRequest::Error:
      ShowUsageBox(programName,
                   programName + ": " + parsed.problem + "\n" + FolderArgumentsUsage(programName, description, words),
                   true);
      exitCode = 2;
      return std::nullopt;
    case TFolderArguments::TRequest::Run: break;
  }
  SetUiLanguage(ChosenUiLanguage(parsed));
  // A folder that does not exist is said so, then the program starts on it as described.
  // The line on standard error in English, as the command lines' reports; the box in the
  // windows' language.
  if (const std::string missing = MissingFolderText(parsed.folder, words); !missing.empty()) {
    WriteStandardErrorLine(programName + ": " + missing);
    ShowText(programName, MissingFolderText(parsed.folder, words, UiLanguage()), MB_ICONWARNING);
  }
  // The shell's folder browser wants COM in a single-threaded apartment.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  return parsed.folder;
}
