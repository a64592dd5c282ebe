#include "cli/common/output_file.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>

#include "cli/common/command_line.h"
#include "platform/os/file_system.h"
#include "platform/streams/atomic_file.h"
#include "platform/streams/memory_stream.h"

std::string LowerCaseExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot < NameStart(name)) return {};
  std::string extension = name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

CLI::Validator OutputCheck(const std::vector<std::string>& extensions, const std::string& what) {
  return CLI::Validator(
      [extensions, what](std::string& value) -> std::string {
        if (value == kStandardOutputName) return {};
        const std::string extension = LowerCaseExtension(value);
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) return {};
        std::string list;
        for (std::size_t i = 0; i < extensions.size(); ++i) list += (i == 0 ? "" : " or ") + extensions[i];
        return "'" + value + "' does not end in " + list + " (" + what + "; - writes to standard output)";
      },
      "");
}

void WriteOutput(TConsole& console, const std::string& name, const std::function<void(TStream&)>& write) {
  if (name != kStandardOutputName) {
    SaveFileAtomically(name, write);
    return;
  }
  if (console.terminal)
    throw EUsageError("a bitmap is not written to a terminal: redirect standard output or name an output file");
  TMemoryStream bytes;
  write(bytes);
  console.writeOutput(bytes.Memory(), bytes.GetSize());
}
