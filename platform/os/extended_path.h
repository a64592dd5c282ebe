#pragma once
// Names of any length for the Windows file calls. Windows honours a program's long-path
// awareness only where the LongPathsEnabled policy is on, which it is not by default: there
// a full path of 260 characters or more (248 for a folder made) is refused ("The system
// cannot find the path specified"), unless it is given in the extended-length form
// ("\\?\C:\maps", "\\?\UNC\server\share\maps"). That form is taken literally, without the
// usual clean-up, so it is made from a full, normalised path: no "." or "..", backslashes
// only, no doubled or trailing separator. Every file call of the Windows platform layer takes
// its name through SystemPath; messages keep the name as the user gave it.

#include <string>
#include <string_view>

// The name the system's file calls take for path (UTF-8): made full against the working
// folder as the system does it (GetFullPathNameW: "." and ".." resolved, "/" read as "\",
// doubled separators, trailing dots and spaces of a part dropped), without a trailing
// separator unless it is a root, then in the extended-length form. A path in that form
// already, or a device ("\\.\pipe\x"), is taken as it stands. Empty stays empty.
std::wstring SystemPath(std::string_view path);

// The extended-length form of a full path: "C:\maps" -> "\\?\C:\maps", "\\server\share"
// -> "\\?\UNC\server\share". Anything else (a path in that form already, a device, a path
// that is not full) comes back as it is.
std::wstring ExtendedLengthForm(std::wstring_view fullPath);

// The path as a user writes it: without the extended-length prefix that the system gives
// final paths and long paths ("\\?\C:\maps" -> "C:\maps", "\\?\UNC\server\share" ->
// "\\server\share"); a volume's GUID name stays as it is.
std::wstring WithoutExtendedPrefix(std::wstring_view path);

// folder + "\" + name, without doubling the separator after a root ("\\?\C:\").
std::wstring JoinedPath(std::wstring_view folder, std::wstring_view name);

// The length of a full path's root, plain or extended: "C:\" and "\\?\C:\" with their
// separator, "\\server\share\" and "\\?\UNC\server\share\" with the one after the share
// (where there is one); 0 for a path without such a root.
std::size_t RootLength(std::wstring_view path);

// The system's final path of an open file or folder (GetFinalPathNameByHandleW with flags) at
// any length, in the extended-length form the system gives it; empty when it gives none.
std::wstring FinalPathOf(void* handle, unsigned long flags);
