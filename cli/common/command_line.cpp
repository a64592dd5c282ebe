#include "cli/common/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/common/display_width.h"
#include "cli/common/help_platform.h"

namespace {

constexpr std::size_t kNameColumn = 26;
// Below this width the descriptions of options go on lines of their own.
constexpr int kNarrowWidth = 60;
constexpr int kNarrowIndent = 6;
constexpr int kLeastWidth = 30;

// The words of a text, split at spaces; line breaks count as spaces.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ' || c == '\n') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// The words laid out in lines of at most width columns, the first after firstIndent columns
// already taken, the others indented by indent. A word wider than a line stands alone.
std::string Fill(const std::vector<std::string>& words, int width, int firstIndent, int indent,
                 const std::string& lineEnd = "") {
  std::string text;
  int column = firstIndent;
  bool lineStart = true;
  const int endWidth = DisplayWidth(lineEnd);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const int wordWidth = DisplayWidth(words[i]);
    const int reserve = i + 1 < words.size() ? endWidth : 0;
    if (!lineStart && column + 1 + wordWidth + reserve > width) {
      text += lineEnd + "\n" + std::string(static_cast<std::size_t>(indent), ' ');
      column = indent;
      lineStart = true;
    }
    if (!lineStart) {
      text += ' ';
      ++column;
    }
    text += words[i];
    column += wordWidth;
    lineStart = false;
  }
  return text;
}

// Paragraphs (parted by an empty line) filled to width.
std::string FillParagraphs(const std::string& text, int width) {
  std::string filled;
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find("\n\n", at);
    if (end == std::string::npos) end = text.size();
    if (!filled.empty()) filled += "\n\n";
    filled += Fill(Words(text.substr(at, end - at)), width, 0, 0);
    at = end + 2;
  }
  return filled;
}

// The words of a usage line, a bracketed part ("[--out DIR]") kept whole.
std::vector<std::string> UsageWords(const std::string& usage) {
  std::vector<std::string> words;
  std::string word;
  int depth = 0;
  for (const char c : usage) {
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c == ' ' && depth == 0) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Two columns: the name indented by two spaces, its description from kNameColumn on (on the
// next line when the name is too wide), filled to width.
void PutRow(std::ostream& out, const std::string& name, const std::string& description, int width) {
  out << "  " << name;
  if (description.empty()) {
    out << '\n';
    return;
  }
  const int nameWidth = DisplayWidth(name) + 2;
  if (width < kNarrowWidth) {
    out << '\n'
        << std::string(kNarrowIndent, ' ') << Fill(Words(description), width, kNarrowIndent, kNarrowIndent) << '\n';
    return;
  }
  const int column = static_cast<int>(kNameColumn);
  if (nameWidth + 2 > column)
    out << '\n' << std::string(kNameColumn, ' ');
  else
    out << std::string(static_cast<std::size_t>(column - nameWidth), ' ');
  out << Fill(Words(description), width, column, column) << '\n';
}

// A flag takes no value ("--dry-run"); every other option one.
bool IsFlag(const CLI::Option& option) { return option.get_expected_max() == 0; }

// "-q, --quiet", "    --folder DIR": short names first, long names aligned under each other.
std::string OptionName(const CLI::Option& option) {
  std::string name;
  for (const std::string& s : option.get_snames()) name += (name.empty() ? "-" : ", -") + s;
  for (const std::string& l : option.get_lnames()) name += (name.empty() ? "--" : ", --") + l;
  if (option.get_snames().empty()) name = "    " + name;
  if (!IsFlag(option)) name += " " + option.get_type_name();
  return name;
}

void PutSection(std::ostream& out, const char* title, const std::vector<std::string>& rows, int width) {
  if (rows.empty()) return;
  out << '\n' << title << ":\n";
  for (const std::string& row : rows) {
    // "NAME  description": two or more spaces part the two columns.
    const std::size_t gap = row.find("  ");
    if (gap == std::string::npos) {
      PutRow(out, row, "", width);
    } else {
      PutRow(out, row.substr(0, gap), row.substr(row.find_first_not_of(' ', gap)), width);
    }
  }
}

class THelpFormatter : public CLI::Formatter {
 public:
  explicit THelpFormatter(TCommandHelp help) : help_(std::move(help)) {}

  void SetWidth(int width) { width_ = std::max(width, kLeastWidth); }

  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    std::ostringstream out;
    out << "Usage: " << Fill(UsageWords(help_.usage), width_, 7, 4) << '\n'
        << FillParagraphs(help_.summary, width_) << '\n';
    if (!help_.description.empty()) out << '\n' << FillParagraphs(help_.description, width_) << '\n';
    PutSection(out, "Arguments", help_.arguments, width_);
    const auto commands = app->get_subcommands([](const CLI::App*) { return true; });
    if (!commands.empty()) {
      out << "\nCommands:\n";
      for (const CLI::App* command : commands) PutRow(out, command->get_name(), command->get_description(), width_);
    }
    out << "\nOptions:\n";
    for (const CLI::Option* option : app->get_options([](const CLI::Option* o) { return o->nonpositional(); }))
      PutRow(out, OptionName(*option), option->get_description(), width_);
    PutSection(out, "Exit status", help_.exitStatus, width_);
    if (!help_.examples.empty()) {
      out << "\nExamples:\n";
      // A long command line goes on over lines that end in the shell's continuation mark.
      const THelpPlatform& platform = HelpPlatform();
      for (const std::string& example : help_.examples)
        out << "  " << platform.examplePrompt
            << Fill(Words(example), width_, 2 + DisplayWidth(platform.examplePrompt), 6, platform.lineContinuation)
            << '\n';
    }
    return out.str();
  }

 private:
  TCommandHelp help_;
  int width_ = kDefaultHelpWidth;
};

void SetHelpWidth(CLI::App& app, int width) {
  if (auto formatter = std::dynamic_pointer_cast<THelpFormatter>(app.get_formatter())) formatter->SetWidth(width);
  for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) SetHelpWidth(*command, width);
}

// The first argument that nothing took, named by what it looks like. Nothing after "--" is an
// option: CLI11 keeps the separator among a command's leftovers, but a program's leftovers come
// without it, so there the command line itself tells which stood after it.
std::string UnknownArgumentMessage(const CLI::App& app, bool commandsExpected, const std::vector<std::string>& args) {
  const auto separator = std::find(args.begin(), args.end(), "--");
  const auto beforeSeparator = [&](const std::string& argument) {
    return std::find(args.begin(), separator, argument) != separator;
  };
  const bool commandChosen = !app.get_subcommands().empty();
  bool afterSeparator = false;
  for (const std::string& argument : app.remaining()) {
    if (argument == "--" && !afterSeparator) {
      afterSeparator = true;
      continue;
    }
    const bool option = argument.size() > 1 && argument[0] == '-' && !afterSeparator && beforeSeparator(argument);
    if (option) return "unknown option '" + argument + "'";
    if (commandsExpected && !commandChosen) return "unknown command '" + argument + "'";
    return "unexpected argument '" + argument + "'";
  }
  return {};
}

// The first leftover of the program or of its chosen command.
std::string FirstUnknownArgument(const CLI::App& app, bool hasCommands, const std::vector<std::string>& args) {
  std::string unknown = UnknownArgumentMessage(app, hasCommands, args);
  for (const CLI::App* command : app.get_subcommands())
    if (unknown.empty()) unknown = UnknownArgumentMessage(*command, false, args);
  return unknown;
}

// The option of that name ("--out") of the program or of any of its commands, or null.
const CLI::Option* FindOption(const CLI::App& app, const std::string& name) {
  if (const CLI::Option* option = app.get_option_no_throw(name)) return option;
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
    if (const CLI::Option* option = command->get_option_no_throw(name)) return option;
  return nullptr;
}

// An option given an empty value ("--out=", or "--out ''") would take the next argument as its
// value, or an empty one: refused, naming the option.
std::string EmptyValueMessage(const CLI::Option& option) {
  if (IsFlag(option)) return option.get_name() + ": a flag takes no value; give " + option.get_name() + " alone";
  return option.get_name() + ": the value is empty; give a " + option.get_type_name();
}

std::string EmptyValueBeforeParsing(const CLI::App& app, const std::vector<std::string>& args) {
  for (const std::string& argument : args) {
    if (argument == "--") break;
    if (argument.size() < 4 || !argument.starts_with("--") || !argument.ends_with("=")) continue;
    if (argument.find('=') + 1 != argument.size()) continue;
    if (const CLI::Option* option = FindOption(app, argument.substr(0, argument.size() - 1)))
      return EmptyValueMessage(*option);
  }
  return {};
}

std::string EmptyValueAfterParsing(const CLI::App& app) {
  std::vector<const CLI::App*> apps{&app};
  for (const CLI::App* command : app.get_subcommands()) apps.push_back(command);
  for (const CLI::App* one : apps)
    for (const CLI::Option* option : one->get_options([](const CLI::Option* o) { return o->nonpositional(); }))
      if (!IsFlag(*option) && option->count() > 0 && option->as<std::string>().empty())
        return EmptyValueMessage(*option);
  return {};
}

// A flag given a value it cannot take ("--dry-run=maybe"): named with what it takes.
std::string FlagValueMessage(const CLI::App& app, const std::vector<std::string>& args) {
  for (const std::string& argument : args) {
    if (argument == "--") break;
    const std::size_t equals = argument.find('=');
    if (!argument.starts_with("--") || equals == std::string::npos) continue;
    const CLI::Option* option = FindOption(app, argument.substr(0, equals));
    if (option == nullptr || !IsFlag(*option)) continue;
    const std::string value = argument.substr(equals + 1);
    std::string known = value;
    std::transform(known.begin(), known.end(), known.begin(), [](unsigned char c) { return std::tolower(c); });
    if (known == "true" || known == "false" || known == "yes" || known == "no" || known == "on" || known == "off" ||
        known == "1" || known == "0")
      continue;
    return option->get_name() + ": '" + value + "' is not a value of a flag; give " + option->get_name() + " alone";
  }
  return {};
}

// "help" and "help COMMAND" ask for the help of the program or of that command.
std::optional<std::vector<std::string>> HelpRequest(const CLI::App& app, const std::vector<std::string>& args,
                                                    std::string& problem) {
  const auto commands = app.get_subcommands([](const CLI::App*) { return true; });
  if (args.empty() || args.front() != "help" || commands.empty()) return std::nullopt;
  if (args.size() == 1) return std::vector<std::string>{"--help"};
  const bool known = std::any_of(commands.begin(), commands.end(),
                                 [&](const CLI::App* command) { return command->get_name() == args[1]; });
  if (args.size() > 2) {
    problem = "unexpected argument '" + args[2] + "'";
  } else if (!known) {
    problem = "unknown command '" + args[1] + "'";
  } else {
    return std::vector<std::string>{args[1], "--help"};
  }
  return std::vector<std::string>{};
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

// The same before the command line has been parsed: the command is the first argument that
// names one ("grid --out=" gives "tolvane-cli grid --help").
std::string HelpCommandBeforeParsing(const CLI::App& app, const std::vector<std::string>& args) {
  const auto commands = app.get_subcommands([](const CLI::App*) { return true; });
  for (const std::string& argument : args) {
    if (argument == "--") break;
    for (const CLI::App* command : commands)
      if (command->get_name() == argument) return app.get_name() + " " + argument + " --help";
  }
  return app.get_name() + " --help";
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

TCommandLineOutcome ReadCommandLine(CLI::App& app, const std::vector<std::string>& args, int helpWidth) {
  SetHelpWidth(app, helpWidth);
  TCommandLineOutcome outcome;
  const auto usageError = [&](std::string message) {
    outcome.kind = TCommandLineOutcome::TKind::UsageError;
    outcome.text = std::move(message);
    outcome.exitStatus = kExitUsage;
    outcome.helpCommand = HelpCommand(app);
    return outcome;
  };
  std::string problem;
  const std::optional<std::vector<std::string>> help = HelpRequest(app, args, problem);
  if (!problem.empty()) return usageError(problem);
  const std::vector<std::string>& given = help ? *help : args;
  if (std::string empty = EmptyValueBeforeParsing(app, given); !empty.empty()) {
    usageError(empty);
    outcome.helpCommand = HelpCommandBeforeParsing(app, given);
    return outcome;
  }
  const bool hasCommands = !app.get_subcommands([](const CLI::App*) { return true; }).empty();
  try {
    // CLI11's parse of a vector takes the arguments last first (it pops them off the back), so
    // the vector is handed in reversed.
    std::vector<std::string> reversed(given.rbegin(), given.rend());
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    outcome.kind = TCommandLineOutcome::TKind::Print;
    outcome.text = app.help();
    return outcome;
  } catch (const CLI::CallForVersion& version) {
    outcome.kind = TCommandLineOutcome::TKind::Print;
    outcome.text = std::string(version.what()) + "\n";
    return outcome;
  } catch (const CLI::RequiredError& error) {
    // What is missing may be the argument that an unknown option stands in for: "info -x.bmp".
    std::string unknown = FirstUnknownArgument(app, hasCommands, given);
    if (unknown.empty()) return usageError(error.what());
    const std::string missing = error.what();
    if (unknown.starts_with("unknown option") && !missing.starts_with("-"))
      unknown += " (an argument that begins with '-' goes after '--')";
    return usageError(unknown);
  } catch (const CLI::ConversionError& error) {
    const std::string flag = FlagValueMessage(app, given);
    return usageError(flag.empty() ? error.what() : flag);
  } catch (const CLI::ParseError& error) {
    return usageError(error.what());
  }
  if (std::string unknown = FirstUnknownArgument(app, hasCommands, given); !unknown.empty()) return usageError(unknown);
  if (std::string empty = EmptyValueAfterParsing(app); !empty.empty()) return usageError(empty);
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

void AddLanguageOption(CLI::App& app, std::string& value) {
  app.add_option("--lang", value,
                 "the language of the map words and stages it prints: ja Japanese, en English "
                 "(default: the system's)")
      ->type_name("LANG")
      ->check(OneOf({"ja", "en"}, "a language"));
}

void AddQuietOption(CLI::App& app, bool& value) { app.add_flag("-q,--quiet", value, "print errors only"); }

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
        const std::string range =
            std::to_string(minimum) + ".." + (minimum < 0 && maximum > 0 ? "+" : "") + std::to_string(maximum);
        if (error == std::errc::invalid_argument || stop != end || value.empty())
          return "'" + value + "' is not a whole number of " + unit;
        if (error != std::errc() || number < minimum || number > maximum)
          return value + " is outside " + range + " " + unit;
        return {};
      },
      "");
}
