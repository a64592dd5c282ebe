#include <new>

#include "cli/common/output_file.h"
#include "cli/tolvane/commands.h"
#include "platform/os/failure_reason.h"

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
  constexpr const char* names[FacetCount] = {"Felucca & Trammel", "Ilshenar", "Malas", "Tokuno"};
  return facet < FacetCount ? names[facet] : "";
}

std::string MapTypeWords(TMapType type) {
  constexpr const char* names[MapTypeCount] = {"normal", "no statics", "X-ray"};
  return type < MapTypeCount ? names[type] : "";
}

std::string MapScaleWords(TMapScale scale) {
  constexpr const char* names[MapScaleCount] = {"full scale", "half scale", "quarter scale"};
  return scale < MapScaleCount ? names[scale] : "";
}

int RunTolvaneCli(const std::vector<std::string>& args, TConsole& console) {
  const TTolvaneCommandLine line = ParseTolvaneCommandLine(args, HelpWidth(console));
  if (line.outcome.kind != TCommandLineOutcome::TKind::Run)
    return PrintOutcome(line.outcome, "tolvane-cli", console.out, console.err);
  if (line.language) SetUiLanguage(*line.language);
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
