#include <algorithm>
#include <new>
#include <optional>
#include <sstream>

#include "cli/common/output_file.h"
#include "cli/common/own_console.h"
#include "cli/tolvane/commands.h"
#include "platform/os/failure_reason.h"
#include "platform/os/file_system.h"

namespace {

const char* kCommandNames[] = {"", "grid", "restore", "convert", "info", "preview", "sample-maps"};

template <typename... T>
struct TOverloaded : T... {
  using T::operator()...;
};
// clang 14 does not deduce an aggregate's template arguments by itself.
template <typename... T>
TOverloaded(T...) -> TOverloaded<T...>;

// The files a command reads and writes, to name in its errors.
std::vector<std::string> FilesOf(const TCommandOptions& options) {
  return std::visit(TOverloaded{
                        [](const TConvertOptions& o) {
                          return std::vector<std::string>{o.input, o.output};
                        },
                        [](const TPreviewOptions& o) {
                          return std::vector<std::string>{o.input, o.output};
                        },
                        [](const TInfoOptions& o) { return std::vector<std::string>{o.file}; },
                        [](const auto&) { return std::vector<std::string>{}; },
                    },
                    options);
}

// A failure's message with the file it is about, and the reason behind a bare message: a
// reader's message such as "Stream read error" names none, and the input is then the file it
// was reading.
std::string NamingTheFile(const std::string& message, const std::vector<std::string>& files) {
  if (files.empty()) return message;
  for (const std::string& file : files)
    if (file != kStandardOutputName && MessageNamesFile(message, file)) return message;
  const std::string reason = FailureReason(message, files.front());
  return "\"" + files.front() + "\": " + message + (reason.empty() ? "" : ": " + reason);
}

}  // namespace

std::string FacetName(TFacet facet) {
  constexpr const char* names[kFacetCount] = {"Felucca & Trammel", "Ilshenar", "Malas", "Tokuno"};
  return facet < kFacetCount ? names[facet] : "";
}

std::string MapTypeWords(TMapType type) {
  constexpr const char* names[kMapTypeCount] = {"normal", "no statics", "X-ray"};
  return type < kMapTypeCount ? names[type] : "";
}

std::string MapScaleWords(TMapScale scale) {
  constexpr const char* names[kMapScaleCount] = {"full scale", "half scale", "quarter scale"};
  return scale < kMapScaleCount ? names[scale] : "";
}

namespace {

// The help that a usage error's hint names ("tolvane-cli grid --help"), filled to width.
std::string HelpOfHint(const std::string& helpCommand, int width) {
  std::vector<std::string> args;
  std::istringstream words(helpCommand);
  for (std::string word; words >> word;) args.push_back(word);
  if (args.empty()) return {};
  args.erase(args.begin());  // the program's name
  return ParseTolvaneCommandLine(args, width).outcome.text;
}

// "\"/home/me/uoam\"": a folder as a run names it.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The folder of an output file, as a whole path.
std::string FolderOf(const std::string& file) {
  const std::string path = AbsolutePath(file);
  return path.substr(0, std::max<std::size_t>(NameStart(path), 1) - 1);
}

// What a command would change, told before it runs in a console of its own; nothing for a
// command that changes no file.
struct TChanges {
  std::string folder;
  std::vector<std::string> plan;
};
std::optional<TChanges> ChangesOf(const TCommandOptions& options) {
  return std::visit(
      TOverloaded{
          [](const TGridOptions& o) -> std::optional<TChanges> {
            if (o.dryRun) return std::nullopt;
            const std::string into = o.out.empty() ? o.folder : o.out;
            return TChanges{into,
                            {"lighten a grid into the " + MapTypeWords(o.base) + " maps of " + Quoted(o.folder) +
                                 " and write them as " + MapTypeWords(o.target) + " maps" +
                                 (o.out.empty() ? "" : " into " + Quoted(o.out)),
                             "back up each target that stands there, the first time, as NAME.OLD, and repair a "
                             "base map whose rows lack their alignment (its old bytes kept as NAME_BAD_DATA.BMP)"}};
          },
          [](const TRestoreOptions& o) -> std::optional<TChanges> {
            return TChanges{o.folder, {"give the " + MapTypeWords(o.target) + " maps their .OLD backups' bytes again"}};
          },
          [](const TSampleMapsOptions& o) -> std::optional<TChanges> {
            return TChanges{o.folder,
                            {std::string("write made-up base maps") +
                             (o.force ? ", replacing the map files of the same names" : "")}};
          },
          [](const TConvertOptions& o) -> std::optional<TChanges> {
            if (o.output == kStandardOutputName) return std::nullopt;
            return TChanges{FolderOf(o.output), {"write " + Quoted(o.output) + " from " + Quoted(o.input)}};
          },
          [](const TPreviewOptions& o) -> std::optional<TChanges> {
            if (o.output == kStandardOutputName) return std::nullopt;
            return TChanges{FolderOf(o.output), {"write " + Quoted(o.output) + ", a preview of " + Quoted(o.input)}};
          },
          [](const auto&) -> std::optional<TChanges> { return std::nullopt; },
      },
      options);
}

// Runs the command of a command line that asks for a run.
int RunCommand(const TTolvaneCommandLine& line, TConsole& console) {
  const std::string command = kCommandNames[line.options.index()];
  try {
    return std::visit(TOverloaded{
                          [&](const std::monostate&) { return kExitUsage; },
                          [&](const TGridOptions& o) { return RunGrid(o, console); },
                          [&](const TRestoreOptions& o) { return RunRestore(o, console); },
                          [&](const TConvertOptions& o) { return RunConvert(o, console); },
                          [&](const TInfoOptions& o) { return RunInfo(o, console); },
                          [&](const TPreviewOptions& o) { return RunPreview(o, console); },
                          [&](const TSampleMapsOptions& o) { return RunSampleMaps(o, console); },
                      },
                      line.options);
  } catch (const EUsageError& e) {
    TCommandLineOutcome usage{TCommandLineOutcome::TKind::UsageError, e.what(), kExitUsage,
                              "tolvane-cli " + command + " --help"};
    return PrintOutcome(usage, "tolvane-cli: " + command, console.out, console.err);
  } catch (const std::bad_alloc&) {
    console.err << "tolvane-cli: " << command << ": out of memory\n" << std::flush;
  } catch (const std::exception& e) {
    console.err << "tolvane-cli: " << command << ": " << NamingTheFile(e.what(), FilesOf(line.options)) << "\n"
                << std::flush;
  }
  return kExitFailed;
}

}  // namespace

int RunTolvaneCli(const std::vector<std::string>& args, TConsole& console) {
  const TTolvaneCommandLine line = ParseTolvaneCommandLine(args, HelpWidth(console));
  if (line.outcome.kind != TCommandLineOutcome::TKind::Run) {
    if (console.ownConsole)
      return PrintOutcomeInOwnConsole(line.outcome, "tolvane-cli", args.empty(),
                                      HelpOfHint(line.outcome.helpCommand, HelpWidth(console)), console);
    return PrintOutcome(line.outcome, "tolvane-cli", console.out, console.err);
  }
  if (line.language) SetUiLanguage(*line.language);
  if (!console.ownConsole) return RunCommand(line, console);
  // Started in a window of its own: asked first, and the window kept until a key is pressed.
  int status = kExitDone;
  const std::optional<TChanges> changes = ChangesOf(line.options);
  if (!changes || AskToGoOn(console, "tolvane-cli", changes->folder, changes->plan)) status = RunCommand(line, console);
  WaitBeforeClosing(console);
  return status;
}
