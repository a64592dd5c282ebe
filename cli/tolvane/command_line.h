#pragma once
// The command line of tolvane-cli: its commands and their options, parsed.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/common/command_line.h"
#include "gridtool/job/restore_backups.h"
#include "gridtool/maps/map_catalogue.h"

// tolvane-cli grid: the batch run of the window's Make action.
struct TGridOptions {
  std::string folder;
  std::string out;  // empty: the targets go to folder
  TMapType base = mtNormal;
  TMapType target = mtXRay;
  bool allMaps = true;  // every available map; otherwise the ones in maps, each of which must exist
  TMapSelection maps{};
  std::int32_t deltaY = 0;  // -3..+4, as the offset dialog allows
  std::int32_t deltaX = 0;
  bool dryRun = false;
  bool quiet = false;
  bool operator==(const TGridOptions&) const = default;
};

// tolvane-cli restore: the targets of a type given back their backups.
struct TRestoreOptions {
  std::string folder;
  TMapType target = mtXRay;
  TMapSelection maps = AllMapsSelection();
  bool quiet = false;
  bool operator==(const TRestoreOptions&) const = default;

  static TMapSelection AllMapsSelection();
};

struct TConvertOptions {
  std::string input;
  std::string output;  // "-": standard output
  bool quiet = false;
  bool operator==(const TConvertOptions&) const = default;
};

struct TInfoOptions {
  std::string file;
  bool quiet = false;  // errors only: whether the file loads, told by the exit status
  bool operator==(const TInfoOptions&) const = default;
};

struct TPreviewOptions {
  std::string input;
  std::string output;  // ".png": PNG; "-" or anything else: BMP
  std::int32_t width = 0;
  bool quiet = false;
  bool operator==(const TPreviewOptions&) const = default;
};

struct TSampleMapsOptions {
  std::string folder;
  std::vector<TMapType> types{mtNormal};
  bool quiet = false;
  bool force = false;  // write into a folder that holds map files too
  bool operator==(const TSampleMapsOptions&) const = default;
};

using TCommandOptions = std::variant<std::monostate, TGridOptions, TRestoreOptions, TConvertOptions, TInfoOptions,
                                     TPreviewOptions, TSampleMapsOptions>;

struct TTolvaneCommandLine {
  TCommandLineOutcome outcome;
  TCommandOptions options;              // the command's options when the outcome is Run
  std::optional<TUiLanguage> language;  // --lang, when the outcome is Run; nothing for the system's
};

// args without the program's name; help is filled to helpWidth columns.
TTolvaneCommandLine ParseTolvaneCommandLine(const std::vector<std::string>& args, int helpWidth = kDefaultHelpWidth);

// "ft1", "il2", "ma4", "tk1", ...: the short name of a map on the command line.
std::string MapShortName(TFacet facet, TMapScale scale);
// "normal", "nostatics", "xray".
std::string MapTypeName(TMapType type);
