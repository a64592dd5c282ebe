#include "cli/common/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <ostream>
#include <sstream>

namespace {

constexpr std::size_t kNameColumn = 26;

// Two columns: the name indented by two spaces, its description from kNameColumn on (on the
// next line when the name is too wide).
void PutRow(std::ostream& out, const std::string& name, const std::string& description) {
  out << "  " << name;
  if (description.empty()) {
    out << '\n';
    return;
  }
  if (name.size() + 2 + 2 > kNameColumn)
    out << '\n' << std::string(kNameColumn, ' ');
  else
    out << std::string(kNameColumn - 2 - name.size(), ' ');
  out << description << '\n';
}

// "-q, --quiet", "    --folder DIR": short names first, long names aligned under each other.
std::string OptionName(const CLI::Option& option) {
  std::string name;
  for (const std::string& s : option.get_snames()) name += (name.empty() ? "-" : ", -") + s;
  for (const std::string& l : option.get_lnames()) name += (name.empty() ? "--" : ", --") + l;
  if (option.get_snames().empty()) name = "    " + name;
  if (option.get_type_size() != 0) name += " " + option.get_type_name();
  return name;
}

void PutSection(std::ostream& out, const char* title, const std::vector<std::string>& rows) {
  if (rows.empty()) return;
  out << '\n' << title << ":\n";
  for (const std::string& row : rows) {
    // "NAME  description": two or more spaces part the two columns.
    const std::size_t gap = row.find("  ");
    if (gap == std::string::npos) {
      PutRow(out, row, "");
    } else {
      PutRow(out, row.substr(0, gap), row.substr(row.find_first_not_of(' ', gap)));
    }
  }
}

class THelpFormatter : public CLI::Formatter {
 public:
  explicit THelpFormatter(TCommandHelp help) : help_(std::move(help)) {}

  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    std::ostringstream out;
    out << "Usage: " << help_.usage << '\n' << help_.summary << '\n';
    if (!help_.description.empty()) out << '\n' << help_.description << '\n';
    PutSection(out, "Arguments", help_.arguments);
    const auto commands = app->get_subcommands([](const CLI::App*) { return true; });
    if (!commands.empty()) {
      out << "\nCommands:\n";
      for (const CLI::App* command : commands) PutRow(out, command->get_name(), command->get_description());
    }
    out << "\nOptions:\n";
    for (const CLI::Option* option : app->get_options([](const CLI::Option* o) { return o->nonpositional(); }))
      PutRow(out, OptionName(*option), option->get_description());
    PutSection(out, "Exit status", help_.exitStatus);
    if (!help_.examples.empty()) {
      out << "\nExamples:\n";
      for (const std::string& example : help_.examples) out << "  $ " << example << '\n';
    }
    return out.str();
  }

 private:
  TCommandHelp help_;
};

// The first argument that nothing took, named by what it looks like.
std::string UnknownArgumentMessage(const CLI::App& app, bool commandsExpected) {
  for (const std::string& argument : app.remaining()) {
    if (argument == "--") continue;  // CLI11 keeps the separator among the leftovers
    if (argument.size() > 1 && argument[0] == '-') return "unknown option '" + argument + "'";
    if (commandsExpected) return "unknown command '" + argument + "'";
    return "unexpected argument '" + argument + "'";
  }
  return {};
}

// The command line of the command that was given (or of the program), for the hint.
std::string HelpCommand(const CLI::App& app) {
  std::string command = app.get_name();
  const CLI::App* current = &app;
  for (auto chosen = current->get_subcommands(); !chosen.empty(); chosen = current->get_subcommands()) {
    current = chosen.front();
    command += " " + current->get_name();
  }
  return command + " --help";
}

}  // namespace

void SetUpCommand(CLI::App& app, TCommandHelp help, const std::string& versionText) {
  app.description(help.summary);
  app.formatter(std::make_shared<THelpFormatter>(std::move(help)));
  app.set_help_flag("-h,--help", "show this help and exit");
  app.set_version_flag("--version", versionText, "show the version and exit");
  app.allow_extras();
  // "/s" is a folder on every system, never an option (CLI11 reads it as one on Windows).
  app.allow_windows_style_options(false);
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

TCommandLineOutcome ReadCommandLine(CLI::App& app, const std::vector<std::string>& args) {
  TCommandLineOutcome outcome;
  const auto usageError = [&](std::string message) {
    outcome.kind = TCommandLineOutcome::TKind::UsageError;
    outcome.text = std::move(message);
    outcome.exitStatus = kExitUsage;
    outcome.helpCommand = HelpCommand(app);
    return outcome;
  };
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    outcome.kind = TCommandLineOutcome::TKind::Print;
    outcome.text = app.help();
    return outcome;
  } catch (const CLI::CallForVersion& version) {
    outcome.kind = TCommandLineOutcome::TKind::Print;
    outcome.text = std::string(version.what()) + "\n";
    return outcome;
  } catch (const CLI::ParseError& error) {
    return usageError(error.what());
  }
  const bool hasCommands = !app.get_subcommands([](const CLI::App*) { return true; }).empty();
  std::string unknown = UnknownArgumentMessage(app, hasCommands);
  for (const CLI::App* command : app.get_subcommands())
    if (unknown.empty()) unknown = UnknownArgumentMessage(*command, false);
  if (!unknown.empty()) return usageError(unknown);
  if (hasCommands && app.get_subcommands().empty()) return usageError("a command is needed");
  return outcome;
}

int PrintOutcome(const TCommandLineOutcome& outcome, const std::string& program, std::ostream& out, std::ostream& err) {
  if (outcome.kind == TCommandLineOutcome::TKind::Print) {
    out << outcome.text << std::flush;
  } else if (outcome.kind == TCommandLineOutcome::TKind::UsageError) {
    err << program << ": " << outcome.text << "\nTry '" << outcome.helpCommand << "'.\n" << std::flush;
  }
  return outcome.exitStatus;
}

CLI::Validator OneOf(const std::vector<std::string>& words, const std::string& what) {
  return CLI::Validator(
      [words, what](std::string& value) -> std::string {
        if (std::find(words.begin(), words.end(), value) != words.end()) return {};
        std::string list;
        for (std::size_t i = 0; i < words.size(); ++i)
          list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
        return "'" + value + "' is not " + what + " (" + list + ")";
      },
      "");
}

CLI::Validator WholeNumberIn(long long minimum, long long maximum, const std::string& unit) {
  return CLI::Validator(
      [=](std::string& value) -> std::string {
        long long number = 0;
        const char* begin = value.data();
        const char* end = value.data() + value.size();
        if (value.size() > 1 && value[0] == '+' && value[1] != '-') ++begin;  // "+4" as the offsets are written
        const auto [stop, error] = std::from_chars(begin, end, number);
        const std::string range = std::to_string(minimum) + ".." + (minimum < 0 && maximum > 0 ? "+" : "") +
                                  std::to_string(maximum);
        if (error == std::errc::invalid_argument || stop != end || value.empty())
          return "'" + value + "' is not a whole number of " + unit;
        if (error != std::errc() || number < minimum || number > maximum)
          return value + " is outside " + range + " " + unit;
        return {};
      },
      "");
}
