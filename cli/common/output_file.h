#pragma once
// The output file of a command: a name whose extension says what is written there, or "-" for
// standard output where a stream makes sense. A name whose extension does not match what the
// command writes is refused as a wrong command line, so that a BMP never stands under a PNG
// name; a bitmap is never written to a terminal.

#include <functional>
#include <string>
#include <vector>

#include "cli/common/command_line.h"
#include "cli/common/console.h"

class TStream;

inline constexpr const char* kStandardOutputName = "-";

// The extension of the file's name in lower case with its dot (".png"), or empty.
std::string LowerCaseExtension(const std::string& name);

// Accepts "-" and names ending in one of extensions (lower case, with the dot; any case in
// the name). what tells what the command writes ("preview writes BMP or PNG").
CLI::Validator OutputCheck(const std::vector<std::string>& extensions, const std::string& what);

// Writes the output: to standard output for "-" (refused with EUsageError when it is a
// terminal), else to the file, which is replaced only once it is complete.
void WriteOutput(TConsole& console, const std::string& name, const std::function<void(TStream&)>& write);
