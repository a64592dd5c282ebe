#include "platform/win32/test_support/window_probe.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/os/system_error.h"
#include "platform/os/wide_text.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/window_font.h"

namespace testing_support {

namespace {

std::wstring TestFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path().wstring();
}

std::wstring Quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

}  // namespace

TProgramUnderTest::TProgramUnderTest(const std::string& programName, const std::vector<std::string>& arguments,
                                     std::optional<TUiLanguage> language) {
  const std::wstring program = TestFolder() + L"\\" + WideText(programName) + L".exe";
  std::wstring commandLine = Quoted(program);
  if (language) commandLine += L" --lang " + WideText(UiLanguageName(*language));
  for (const std::string& argument : arguments) commandLine += L" " + Quoted(WideText(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process_))
    throw std::runtime_error("Cannot start " + Utf8Text(program) + ": " + SystemErrorText(GetLastError()));
  WaitForInputIdle(process_.hProcess, 20000);
}

TProgramUnderTest::~TProgramUnderTest() {
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND TProgramUnderTest::WaitForWindow(const wchar_t* className, const std::string& caption) const {
  const std::wstring title = WideText(caption);
  HWND found = nullptr;
  WaitUntil([&] {
    found = FindWindowW(className, title.c_str());
    DWORD owner = 0;
    if (found) GetWindowThreadProcessId(found, &owner);
    return found && owner == process_.dwProcessId && IsWindowVisible(found);
  });
  return found;
}

HWND TProgramUnderTest::WaitForWindowHolding(const wchar_t* className, const std::string& childText) const {
  struct TSearch {
    DWORD processId;
    const wchar_t* className;
    const std::string* childText;
    HWND found;
  } search{process_.dwProcessId, className, &childText, nullptr};
  WaitUntil([&] {
    search.found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto& s = *reinterpret_cast<TSearch*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          wchar_t name[64] = {};
          GetClassNameW(window, name, 64);
          if (owner != s.processId || !IsWindowVisible(window) || std::wstring(name) != s.className) return TRUE;
          for (HWND child : Children(window))
            if (TextOf(child) == *s.childText) {
              s.found = window;
              return FALSE;
            }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

bool TProgramUnderTest::WaitForExit(DWORD& exitCode, std::chrono::milliseconds timeout) const {
  const auto milliseconds = static_cast<DWORD>(timeout.count());
  if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return false;
  return GetExitCodeProcess(process_.hProcess, &exitCode) != 0;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return SIZE{client.right - client.left, client.bottom - client.top};
}

std::vector<HWND> Children(HWND window) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

std::vector<HWND> TabStops(HWND window) {
  std::vector<HWND> stops;
  for (HWND child : Children(window))
    if (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) stops.push_back(child);
  return stops;
}

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return Utf8Text(name);
}

std::string TextOf(HWND window) {
  wchar_t text[512] = {};
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
  return Utf8Text(text);
}

HWND ChildWithText(HWND window, const std::string& className, const std::string& text) {
  for (HWND child : Children(window))
    if (_stricmp(ClassOf(child).c_str(), className.c_str()) == 0 && TextOf(child) == text) return child;
  return nullptr;
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

void PostClick(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

int WindowIconSize(HWND window, WPARAM kind) {
  DWORD_PTR icon = 0;
  if (!SendMessageTimeoutW(window, WM_GETICON, kind, 0, SMTO_ABORTIFHUNG, 5000, &icon) || icon == 0) return 0;
  ICONINFO info{};
  if (!GetIconInfo(reinterpret_cast<HICON>(icon), &info)) return 0;
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return mask.bmWidth;
}

HDROP MakeDrop(const std::vector<std::string>& paths) {
  // The names one after the other, each ended by a zero, and one zero more at the end.
  std::wstring names;
  for (const std::string& path : paths) names += WideText(path) + L'\0';
  names += L'\0';
  const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<std::uint8_t*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  return static_cast<HDROP>(block);
}

void DropOnto(HWND window, const std::vector<std::string>& paths) {
  PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
  ProcessPendingMessages();
}

void DestroyWindowHere(HWND window) {
  DestroyWindow(window);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

void Click(HWND button) { SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 10000, nullptr); }

LRESULT AskToEndTheSession(HWND window) {
  DWORD_PTR answer = TRUE;
  SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &answer);
  return static_cast<LRESULT>(answer);
}

void TellTheSessionEnds(HWND window, bool ending) {
  SendMessageTimeoutW(window, WM_ENDSESSION, ending, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, nullptr);
}

void PressKey(HWND control, WPARAM key) {
  const auto scanCode = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(control, WM_KEYDOWN, key, scanCode | 1);
  PostMessageW(control, WM_KEYUP, key, scanCode | 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

LONG_PTR ButtonType(HWND button) { return GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK; }

int StatusTextLength(HWND statusBar, int part) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(statusBar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0, SMTO_ABORTIFHUNG, 5000, &result);
  return LOWORD(result);
}

namespace {

// The tooltip control that a window owns, or null.
HWND ToolTipOf(HWND window) {
  struct TSearch {
    HWND owner;
    HWND tip;
  } search{window, nullptr};
  EnumWindows(
      [](HWND candidate, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<TSearch*>(data);
        if (GetWindow(candidate, GW_OWNER) != s.owner || ClassOf(candidate) != "tooltips_class32") return TRUE;
        s.tip = candidate;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.tip;
}

}  // namespace

std::string ToolTipTextOf(HWND window, HWND tool) {
  HWND tip = ToolTipOf(window);
  if (tip == nullptr) return {};
  // The tooltip writes into memory of its own process: the record and the text go there.
  DWORD processId = 0;
  GetWindowThreadProcessId(tip, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr) return {};
  constexpr std::size_t kTextLength = 1024;
  const std::size_t size = sizeof(TTTOOLINFOW) + kTextLength * sizeof(wchar_t);
  auto* remote = static_cast<std::uint8_t*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
  std::string text;
  if (remote != nullptr) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = GetAncestor(tool, GA_ROOT);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = reinterpret_cast<wchar_t*>(remote + sizeof info);
    const wchar_t empty = 0;
    WriteProcessMemory(process, remote, &info, sizeof info, nullptr);
    WriteProcessMemory(process, remote + sizeof info, &empty, sizeof empty, nullptr);
    SendMessageTimeoutW(tip, TTM_GETTEXTW, kTextLength, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 5000,
                        nullptr);
    std::wstring wide(kTextLength, L'\0');
    ReadProcessMemory(process, remote + sizeof info, wide.data(), kTextLength * sizeof(wchar_t), nullptr);
    if (const std::size_t end = wide.find(L'\0'); end != std::wstring::npos) wide.resize(end);
    text = Utf8Text(wide);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return text;
}

std::string StatusTextOf(HWND statusBar, int part) {
  DWORD processId = 0;
  GetWindowThreadProcessId(statusBar, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr) return {};
  const std::size_t length = static_cast<std::size_t>(StatusTextLength(statusBar, part));
  const std::size_t size = (length + 1) * sizeof(wchar_t);
  void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  std::string text;
  if (remote != nullptr) {
    // The bar writes the text where the message points, in its own process.
    SendMessageTimeoutW(statusBar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
    std::wstring wide(length + 1, L'\0');
    ReadProcessMemory(process, remote, wide.data(), size, nullptr);
    if (const std::size_t end = wide.find(L'\0'); end != std::wstring::npos) wide.resize(end);
    text = Utf8Text(wide);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return text;
}

std::vector<std::uint32_t> ScreenPixelsOf(HWND window, SIZE& size) {
  size = ClientSize(window);
  if (size.cx <= 0 || size.cy <= 0) return {};
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, size.cx, size.cy, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> result(pixels, pixels + static_cast<std::size_t>(size.cx) * size.cy);
  for (std::uint32_t& pixel : result) pixel &= 0xFFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return result;
}

int Utf16Length(const std::string& utf8) { return static_cast<int>(WideText(utf8).size()); }

int TextWidth(HWND control, TWindowFontRole role, TUiLanguage language, const std::string& text) {
  const UINT dpi = GetDpiForWindow(control);
  const LOGFONTW face = WindowLogFont(role, language, dpi ? static_cast<int>(dpi) : 96);
  HFONT font = CreateFontIndirectW(&face);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  const std::wstring wide = WideText(text);
  int widest = 0;
  for (std::size_t start = 0; start <= wide.size();) {
    std::size_t end = wide.find(L'\n', start);
    if (end == std::wstring::npos) end = wide.size();
    const std::size_t stop = end > start && wide[end - 1] == L'\r' ? end - 1 : end;
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, wide.c_str() + start, static_cast<int>(stop - start), &extent, DT_CALCRECT | DT_SINGLELINE);
    widest = std::max(widest, static_cast<int>(extent.right - extent.left));
    start = end + 1;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return widest;
}

std::string MissingGlyphs(TWindowFontRole role, TUiLanguage language, const std::string& text) {
  const LOGFONTW face = WindowLogFont(role, language, 96);
  HFONT font = CreateFontIndirectW(&face);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  const std::wstring wide = WideText(text);
  std::vector<WORD> glyphs(wide.size());
  GetGlyphIndicesW(dc, wide.c_str(), static_cast<int>(wide.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  std::wstring missing;
  for (std::size_t i = 0; i < wide.size(); ++i)
    if (glyphs[i] == 0xFFFF && wide[i] != L'\r' && wide[i] != L'\n') missing += wide[i];
  return Utf8Text(missing);
}

int TextRoom(HWND control) {
  const int width = ClientSize(control).cx;
  const UINT dpi = GetDpiForWindow(control);
  const auto scaled = [&](int pixels) { return MulDiv(pixels, dpi ? static_cast<int>(dpi) : 96, 96); };
  const std::string kind = ClassOf(control);
  if (_stricmp(kind.c_str(), "ComboBox") == 0) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // Another process's list may not tell its edit field: then the list less its button and edges.
    if (GetComboBoxInfo(control, &info) && info.rcItem.right > info.rcItem.left)
      return info.rcItem.right - info.rcItem.left;
    return width - GetSystemMetricsForDpi(SM_CXVSCROLL, dpi) - scaled(2 * 3);
  }
  if (_stricmp(kind.c_str(), "Button") != 0) return width;
  switch (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_GROUPBOX: return width - scaled(2 * 8);  // the frame's corner and the gaps beside the caption
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: return width - GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) - scaled(4 + 2);
    default: return width - scaled(2 * (3 + 1 + 1));  // the edge's three pixels, the focus rectangle, a gap
  }
}

int ShownTextWidth(HWND control) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  const std::string kind = ClassOf(control);
  const bool prefixed =
      _stricmp(kind.c_str(), "Button") == 0 ||
      (_stricmp(kind.c_str(), "Static") == 0 && (GetWindowLongPtrW(control, GWL_STYLE) & SS_NOPREFIX) == 0);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  const std::wstring wide = WideText(TextOf(control));
  int widest = 0;
  for (std::size_t start = 0; start <= wide.size();) {
    std::size_t end = wide.find(L'\n', start);
    if (end == std::wstring::npos) end = wide.size();
    const std::size_t stop = end > start && wide[end - 1] == L'\r' ? end - 1 : end;
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, wide.c_str() + start, static_cast<int>(stop - start), &extent,
              DT_CALCRECT | DT_SINGLELINE | (prefixed ? 0u : static_cast<UINT>(DT_NOPREFIX)));
    widest = std::max(widest, static_cast<int>(extent.right - extent.left));
    start = end + 1;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return widest;
}

bool InsideItsWindow(HWND control) {
  HWND window = GetParent(control);
  RECT client{}, place{};
  GetClientRect(window, &client);
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
  return place.left >= client.left && place.top >= client.top && place.right <= client.right &&
         place.bottom <= client.bottom;
}

void SaveWindowPictureIfAsked(HWND window, const std::string& name) {
  wchar_t folder[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"VARKEL_WINDOW_PICTURES", folder, MAX_PATH) == 0) return;
  // The pointer off the window, so that no tooltip covers it; then what is on the screen now,
  // once the window has painted itself.
  SetCursorPos(0, 0);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  RECT frame{};
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;  // bottom-up, as a BMP file stores it
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
  GdiFlush();
  const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + imageBytes;
  const std::wstring path = std::wstring(folder) + L"\\" + WideText(name) + L".bmp";
  HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(out, &file, sizeof file, &written, nullptr);
    WriteFile(out, &header, sizeof header, &written, nullptr);
    WriteFile(out, bits, imageBytes, &written, nullptr);
    CloseHandle(out);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace testing_support
