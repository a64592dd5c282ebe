#pragma once
// Names are UTF-8 inside the programs. A std::filesystem::path made from a narrow string goes
// through the ANSI code page on Windows, which cannot hold every name ("マップ" in a Western
// code page); these go through UTF-8 on every system. They are for taking names apart and
// putting them together: the programs' own file calls go through file_system.h, since on
// Windows std::filesystem calls the C run-time, which takes no extended-length path (a name
// with '?' is refused) and so meets the classic limit of 260 characters.

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path Utf8Path(std::string_view utf8) {
  return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(reinterpret_cast<const char*>(name.data()), name.size());
}
