#pragma once
// File-system operations as the programs use them: failures are reported by a
// false result, never by an exception. On Windows every name reaches the system in the
// extended-length form (extended_path.h), so that no path is too long for them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The path syntax of the platform: its separator, the other characters that also separate
// (Windows takes '/' as well), and the colon of a drive ("C:") where there are drives.
#if defined(_WIN32)
inline constexpr char kPathDelim = '\\';
inline constexpr bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }
inline constexpr bool IsDriveDelimiter(char c) { return c == ':'; }
#else
inline constexpr char kPathDelim = '/';
inline constexpr bool IsPathDelimiter(char c) { return c == '/'; }
inline constexpr bool IsDriveDelimiter(char) { return false; }
#endif

// Where the name part of path begins: one past its last separator, 0 when it has none.
inline std::size_t NameStart(const std::string& path) {
  std::size_t i = path.size();
  while (i > 0 && !IsPathDelimiter(path[i - 1])) --i;
  return i;
}

// True when path names an existing regular file (links followed); false for folders.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// True when anything stands under the name, a last link not followed (a dangling link too).
bool NameTaken(const std::string& path);
// Removes a file (not a folder).
bool DeleteFile(const std::string& path);
// Moves a file to a new name; fails when a file of the new name exists.
bool RenameFile(const std::string& oldName, const std::string& newName);
// Moves a file over another in one atomic step, replacing the target if present.
bool ReplaceFile(const std::string& source, const std::string& target);
// Copies a file's bytes; with failIfExists an existing target makes it fail.
bool CopyFile(const std::string& source, const std::string& target, bool failIfExists);
// Full path of the running program's file (/proc/self/exe, GetModuleFileNameW); empty when unknown.
std::string ProgramFileName();
// The path made absolute against the working folder and with "." and ".." parts resolved
// (links are kept), without a trailing separator unless it is the root; empty stays empty.
std::string AbsolutePath(const std::string& path);
// True when both name the same existing folder (through links or other spellings too).
bool SameFolder(const std::string& first, const std::string& second);
// Names (without folder) of the entries of a folder, "." and ".." left out; empty when it
// cannot be read.
std::vector<std::string> FolderEntryNames(const std::string& folder);
// The size of the regular file that path stands for (links followed); -1 when there is none or
// it cannot be asked.
std::int64_t FileSize(const std::string& path);
// The first count bytes of the regular file that path stands for (fewer where it is shorter);
// none when it cannot be read.
std::optional<std::string> FileStart(const std::string& path, std::size_t count);
// Why nothing can be found under path (links followed), in the system's words ("No such file or
// directory"); empty when something stands there.
std::string MissingReason(const std::string& path);
// Makes the folder and the folders above it that are missing. Empty when done (or when the
// folder is there already), else the system's reason.
std::string MakeFolders(const std::string& path);
// A folder as a command line names it, after the system's quoting rules: on Windows a folder
// written "C:\My Maps\" arrives as C:\My Maps" (a backslash before a quote escapes it), and
// since no Windows name can hold a '"', one at its end stands for the separator the user
// wrote ("C:\My Maps\"). Elsewhere, and without such a '"', the argument as it is.
std::string CommandLineFolder(const std::string& argument);
