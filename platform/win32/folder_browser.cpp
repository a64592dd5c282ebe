#include "platform/win32/folder_browser.h"

#include <shlobj.h>

#include "platform/os/wide_text.h"

namespace {

// Selects the folder handed over as user data once the browser is up; an empty one selects
// nothing. The result is always 0.
int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM /*argument*/, LPARAM userData) {
  if (message == BFFM_INITIALIZED) SendMessageW(window, BFFM_SETSELECTIONW, TRUE, userData);
  return 0;
}

}  // namespace

bool BrowseForFolder(HWND owner, const std::string& title, const std::string& initialFolder, std::string& chosen) {
  const std::wstring wideTitle = WideText(title);
  const std::wstring wideInitial = WideText(initialFolder);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = wideTitle.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
  info.lpfn = BrowseCallback;
  if (!wideInitial.empty()) info.lParam = reinterpret_cast<LPARAM>(wideInitial.c_str());
  PIDLIST_ABSOLUTE items = SHBrowseForFolderW(&info);
  if (items == nullptr) return false;
  // The shell returns at most MAX_PATH characters here, its terminating zero included.
  wchar_t path[MAX_PATH + 1] = {};
  SHGetPathFromIDListW(items, path);
  CoTaskMemFree(items);
  chosen = Utf8Text(path);
  return true;
}
