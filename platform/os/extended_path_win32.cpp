#include <algorithm>

#include "platform/os/extended_path.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"

namespace {

constexpr std::wstring_view kExtended = L"\\\\?\\";
constexpr std::wstring_view kExtendedUnc = L"\\\\?\\UNC\\";
constexpr std::wstring_view kDevice = L"\\\\.\\";
constexpr std::wstring_view kNtObject = L"\\??\\";

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// "C:\..." with its separator.
bool IsDriveAbsolute(std::wstring_view path) {
  return path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\';
}

// The length of the root of a full path in the plain form: "C:\" 3, "\\server\share\" up
// to and with the separator after the share (or all of it); 0 for anything else.
std::size_t PlainRootLength(std::wstring_view path) {
  if (IsDriveAbsolute(path)) return 3;
  if (path.size() < 2 || path[0] != L'\\' || path[1] != L'\\') return 0;
  const std::size_t server = path.find(L'\\', 2);
  if (server == std::wstring_view::npos) return path.size();
  const std::size_t share = path.find(L'\\', server + 1);
  return share == std::wstring_view::npos ? path.size() : share + 1;
}

std::wstring FullPathName(const std::wstring& path) {
  std::wstring full(path.size() + MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;  // the system finds nothing to resolve: the call itself will say why
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

}  // namespace

std::wstring ExtendedLengthForm(std::wstring_view fullPath) {
  if (fullPath.starts_with(kExtended) || fullPath.starts_with(kDevice) || fullPath.starts_with(kNtObject))
    return std::wstring(fullPath);
  if (IsDriveAbsolute(fullPath)) return std::wstring(kExtended) + std::wstring(fullPath);
  if (PlainRootLength(fullPath) > 0) return std::wstring(kExtendedUnc) + std::wstring(fullPath.substr(2));
  return std::wstring(fullPath);
}

std::wstring SystemPath(std::string_view path) {
  const std::wstring wide = WideText(path);
  if (wide.empty()) return wide;
  // Taken literally by the system: nothing to resolve, and nothing that may be changed.
  if (wide.starts_with(kExtended) || wide.starts_with(kDevice) || wide.starts_with(kNtObject)) return wide;
  std::wstring full = FullPathName(wide);
  const std::size_t root = PlainRootLength(full);
  if (root == 0) return full;  // not a full path after all (a device name such as "NUL" comes back as "\\.\NUL")
  while (full.size() > root && IsSeparator(full.back())) full.pop_back();
  return ExtendedLengthForm(full);
}

std::wstring WithoutExtendedPrefix(std::wstring_view path) {
  if (path.starts_with(kExtendedUnc)) return L"\\\\" + std::wstring(path.substr(kExtendedUnc.size()));
  if (path.starts_with(kExtended) && IsDriveAbsolute(path.substr(kExtended.size())))
    return std::wstring(path.substr(kExtended.size()));
  return std::wstring(path);
}

std::wstring JoinedPath(std::wstring_view folder, std::wstring_view name) {
  std::wstring joined(folder);
  if (!joined.empty() && !IsSeparator(joined.back())) joined += L'\\';
  return joined + std::wstring(name);
}

std::size_t RootLength(std::wstring_view path) {
  if (path.starts_with(kExtendedUnc)) {
    const std::size_t plain = PlainRootLength(L"\\\\" + std::wstring(path.substr(kExtendedUnc.size())));
    return plain == 0 ? 0 : plain - 2 + kExtendedUnc.size();
  }
  if (path.starts_with(kExtended)) {
    const std::size_t plain = PlainRootLength(path.substr(kExtended.size()));
    return plain == 3 ? plain + kExtended.size() : 0;
  }
  return PlainRootLength(path);
}

std::wstring FinalPathOf(void* handle, unsigned long flags) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), flags);
    if (length > 0 && length < path.size()) {
      path.resize(length);
      return path;
    }
    // Too small: the system says how long it must be (Windows), or only that it is too short (Wine).
    if (length == 0 && GetLastError() != ERROR_MORE_DATA && GetLastError() != ERROR_NOT_ENOUGH_MEMORY) return {};
    if (path.size() >= 32768) return {};  // longer than any path the system allows
    path.resize(std::max<std::size_t>(length + 1, path.size() * 2));
  }
}
