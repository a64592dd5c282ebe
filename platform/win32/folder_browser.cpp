#include "platform/win32/folder_browser.h"

#include <shlobj.h>

#include "platform/gui/error_texts.h"
#include "platform/os/extended_path.h"
#include "platform/os/wide_text.h"
#include "platform/win32/error_box.h"
#include "platform/win32/message_loop.h"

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
  // The browser disables its owner, which takes the focus away; it comes back on activation.
  if (owner) RememberFocus(owner);
  PIDLIST_ABSOLUTE items = SHBrowseForFolderW(&info);
  if (items == nullptr) return false;
  // Long paths too: the longest the system allows.
  std::wstring path(32768, L'\0');
  const bool named = SHGetPathFromIDListEx(items, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT) != 0;
  CoTaskMemFree(items);
  path.resize(named ? wcslen(path.c_str()) : 0);
  if (path.empty()) {
    // A place without a file-system path (a library, a phone, a network root): never the
    // working folder in its stead.
    ShowErrorBox(
        owner, ErrorBoxTitle(),
        "The chosen place has no folder path that the program can use. Choose a folder on a drive or a network share.");
    return false;
  }
  // As the user would write it: the file calls make a long one extended again.
  chosen = Utf8Text(WithoutExtendedPrefix(path));
  return true;
}
