#pragma once
// Test helper: a program run to its end as a process of its own, with no input, its standard
// output and error caught as text (Windows's "\r\n" line ends read as "\n").

#include <string>
#include <vector>

namespace cli_testing {

struct TProgramRun {
  int exitCode = -1;  // -1 when it could not start or did not end by itself
  std::string out, err;
};

// Runs program (a path) with the arguments, each passed as it stands.
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace cli_testing
