#pragma once
// The one command-line grammar of tolvane-cli and brevik-cli, on CLI11: "--opt value" and
// "--opt=value", "--" before arguments that begin with a dash, -h/--help and --version on every
// command, an unknown option or command named as such, and exit status 2 for every usage error.
// Help texts are laid out for help2man: "Usage:" line, a one-line summary, options, exit status
// and examples.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/common/console.h"
#include "platform/os/ui_language.h"

// CLI11 is heavy to compile: only the files that build or read a command line include it.
namespace CLI {
class App;
class Validator;
}  // namespace CLI

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// A wrong command line found only when a command runs (a bitmap to be written to a terminal):
// reported like the parser's usage errors, with exit status 2.
class EUsageError : public std::exception {
 public:
  explicit EUsageError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// What a command's help says besides its options.
struct TCommandHelp {
  std::string usage;                    // after "Usage: ", e.g. "tolvane-cli grid --folder DIR [OPTIONS]"
  std::string summary;                  // one line: what the command does
  std::string description;              // further lines; may be empty
  std::vector<std::string> arguments;   // "IN   the BMP file to read", one line per argument
  std::vector<std::string> exitStatus;  // "0    the run completed", ...
  std::vector<std::string> examples;    // whole command lines
};

// Gives app (a program or one of its commands) the help text above, the help flag -h/--help,
// the version flag --version printing versionText, and the grammar's defaults: the last of
// repeated options wins, unknown arguments are collected for ReadCommandLine to name.
void SetUpCommand(CLI::App& app, TCommandHelp help, const std::string& versionText);

// The outcome of reading a command line.
struct TCommandLineOutcome {
  enum class TKind { Run, Print, UsageError };
  TKind kind = TKind::Run;
  std::string text;  // Print: the help or version text; UsageError: the message
  int exitStatus = kExitDone;
  std::string helpCommand;  // UsageError: "PROGRAM [COMMAND] --help", for the hint

  bool operator==(const TCommandLineOutcome&) const = default;
};

// Parses args (without the program's name) with app and its commands. Help and version become
// Print with their text, the help filled to helpWidth columns ("help" and "help COMMAND" ask
// for it too); a wrong command line becomes UsageError with a message that names the argument
// ("unknown option '--colour'", "unknown command 'frobnicate'", "unexpected argument 'x'",
// "--out: the value is empty; give a DIR", or CLI11's own text for a missing value).
TCommandLineOutcome ReadCommandLine(CLI::App& app, const std::vector<std::string>& args,
                                    int helpWidth = kDefaultHelpWidth);

// The lines a program prints for an outcome that is not Run: the text on standard output, or
// "PROGRAM: message" and "Try 'PROGRAM --help'." on standard error. Returns the exit status.
int PrintOutcome(const TCommandLineOutcome& outcome, const std::string& program, std::ostream& out, std::ostream& err);

// The language of the texts a run prints (the map words and stages, the end): --lang ja|en on
// the program and on each of its commands, so that it may stand anywhere before "--". The word
// given goes to value, which UiLanguageNamed reads; empty when none was.
void AddLanguageOption(CLI::App& app, std::string& value);

// -q/--quiet on the program and on each of its commands, like --lang: only errors are printed.
void AddQuietOption(CLI::App& app, bool& value);

// Validators whose messages follow the grammar ("--dy: 9 is outside -3..+4").
CLI::Validator OneOf(const std::vector<std::string>& words, const std::string& what);
CLI::Validator WholeNumberIn(long long minimum, long long maximum, const std::string& unit);
