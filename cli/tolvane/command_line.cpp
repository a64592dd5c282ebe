#include "cli/tolvane/command_line.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <sstream>

#include "cli/common/help_platform.h"
#include "cli/common/output_file.h"
#include "platform/os/file_system.h"
#include "version.h"

namespace {

const std::string kVersion = std::string("tolvane-cli ") + VARKEL_VERSION;
constexpr const char* kTypeNames[kMapTypeCount] = {"normal", "nostatics", "xray"};
constexpr const char* kFacetShort[kFacetCount] = {"ft", "il", "ma", "tk"};

const std::vector<std::string> kCommonExitStatus = {
    "0  done",
    "1  a failure: its reason, naming the file, on standard error",
    "2  a wrong command line",
};

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> items;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');) items.push_back(item);
  if (list.empty() || list.back() == ',') items.push_back("");
  return items;
}

TMapType TypeOf(const std::string& name) {
  for (TMapType type = 0; type < kMapTypeCount; ++type)
    if (name == kTypeNames[type]) return type;
  return mtNormal;
}

CLI::Validator MapTypeCheck() { return OneOf({"normal", "nostatics", "xray"}, "a map type"); }

// "all", or short map names separated by commas.
CLI::Validator MapListCheck() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        if (value == "all") return {};
        for (const std::string& name : Split(value)) {
          if (name == "all") return "'all' takes every map and stands alone: give all, or a list such as ft1,il2";
          bool known = false;
          for (TFacet facet = 0; facet < kFacetCount; ++facet)
            for (TMapScale scale = 0; scale < kMapScaleCount; ++scale)
              known = known || name == MapShortName(facet, scale);
          if (!known) return "'" + name + "' is not a map (all, or ft1, ft2, ft4, il1, ..., tk4)";
        }
        return {};
      },
      "");
}

CLI::Validator TypeListCheck() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        for (const std::string& name : Split(value)) {
          std::string one = name;
          const std::string problem = MapTypeCheck()(one);
          if (!problem.empty()) return problem;
        }
        return {};
      },
      "");
}

TMapSelection SelectionOf(const std::string& list) {
  TMapSelection maps{};
  for (const std::string& name : Split(list))
    for (TFacet facet = 0; facet < kFacetCount; ++facet)
      for (TMapScale scale = 0; scale < kMapScaleCount; ++scale)
        if (name == MapShortName(facet, scale)) maps[facet][scale] = true;
  return maps;
}

// Everything the commands read from the command line, as text, converted after parsing.
struct TFields {
  std::string folder, out, base = "normal", target = "xray", maps = "all", dy = "0", dx = "0", width, types = "normal";
  std::string input, output, file, language;
  bool dryRun = false, quiet = false, force = false;
};

std::vector<std::string> ConvertExamples() {
  std::vector<std::string> examples = {"tolvane-cli convert old.bmp new.bmp"};
  if (!HelpPlatform().standardOutputExample.empty()) examples.push_back(HelpPlatform().standardOutputExample);
  return examples;
}

const std::string kMapsHelp =
    "the maps: all (the default), or a list such as ft1,il2,ma4: ft Felucca & Trammel, "
    "il Ilshenar, ma Malas, tk Tokuno; 1 full, 2 half, 4 quarter scale";

CLI::App* AddGrid(CLI::App& app, TFields& f) {
  CLI::App* grid = app.add_subcommand("grid");
  SetUpCommand(*grid,
               {"tolvane-cli grid --folder DIR [--out DIR] [--base TYPE] [--target TYPE] [--maps LIST] [--dy N] "
                "[--dx N] [--dry-run] [-q] [--lang LANG]",
                "lighten a grid into the base maps of a folder and write them as the target type",
                "The Make action of tolvane without a window. Each map's base map is checked and, when its rows\n"
                "lack their 4-byte alignment, repaired (its old bytes kept as NAME_BAD_DATA.BMP); the grid is\n"
                "drawn, the colours reduced to the map's palette and the target written; a target that stood\n"
                "there is kept once as NAME.OLD (see restore). At the end each file written, backed up or\n"
                "repaired is listed with the time taken. TYPE is normal, nostatics or xray. The progress\n"
                "reads as tolvane's status bar, in its Japanese words or, with --lang en, in English.\n\n"
                "--dy and --dx count full-scale dots, and the smaller scales draw the grid on their own\n"
                "pixels, so the offset loses its fraction there: at 1/2 an odd offset draws the grid as\n"
                "the even one below it (1 as 0, -1 as -2), and at 1/4 only every fourth dot moves it (1 to 3\n"
                "draw it as 0; -1 to -3 as 4, the same place as -4).",
                {},
                {"0    the run completed", "1    a failure (its reason on standard error); another run holds DIR",
                 "2    a wrong command line",
                 "130  stopped by " + HelpPlatform().stopRequests + ": the current map is not written"},
                {"tolvane-cli grid --folder " + HelpPlatform().mapFolder,
                 "tolvane-cli grid --folder " + HelpPlatform().mapFolder +
                     " --base nostatics --target normal --maps ft1,ma2 --dy 2 --dx -1",
                 "tolvane-cli grid --folder " + HelpPlatform().mapFolder + " --dry-run",
                 "tolvane-cli grid --folder " + HelpPlatform().mapFolder + " --out " +
                     HelpPath(HelpPlatform().scratchFolder, "try"),
                 "tolvane-cli grid --folder " + HelpPlatform().mapFolder + " --lang en"}},
               kVersion);
  grid->add_option("--folder", f.folder, "the map folder: the base maps are read here, and the targets written")
      ->type_name("DIR")
      ->required();
  grid->add_option("--out", f.out,
                   "write the targets and their backups into DIR instead (made when missing); the map "
                   "folder is then only read (a base map needing the repair is repaired in memory)")
      ->type_name("DIR");
  grid->add_option("--base", f.base, "the map type read (default normal)")->type_name("TYPE")->check(MapTypeCheck());
  grid->add_option("--target", f.target, "the map type written (default xray)")
      ->type_name("TYPE")
      ->check(MapTypeCheck());
  grid->add_option("--maps", f.maps, kMapsHelp + "; a named map that is missing is an error")
      ->type_name("LIST")
      ->check(MapListCheck());
  grid->add_option("--dy", f.dy, "shift the grid N dots south (negative: north), -3..+4")
      ->type_name("N")
      ->check(WholeNumberIn(-3, 4, "dots"));
  grid->add_option("--dx", f.dx, "shift the grid N dots east (negative: west), -3..+4")
      ->type_name("N")
      ->check(WholeNumberIn(-3, 4, "dots"));
  grid->add_flag("--dry-run", f.dryRun,
                 "do the run in memory and list what it would repair, read, back up and write, "
                 "with the error it would meet; change nothing");
  return grid;
}

CLI::App* AddRestore(CLI::App& app, TFields& f) {
  CLI::App* restore = app.add_subcommand("restore");
  SetUpCommand(*restore,
               {"tolvane-cli restore --folder DIR [--target TYPE] [--maps LIST] [-q] [--lang LANG]",
                "give the targets of a folder back the versions their .OLD backups keep",
                "Undoes the grid job: each target map of the type (MAP0-X1.BMP, ...) that has a backup\n"
                "(MAP0-X1.OLD) gets the backup's bytes again, written safely beside it and renamed over it. The\n"
                "backup stays: it is the version from before the first run, which later runs never replace.\n"
                "A target without a backup is left as it is and named.",
                {},
                {"0    every target with a backup holds it again",
                 "1    a failure, or no backup of the type in DIR; another run holds DIR", "2    a wrong command line"},
                {"tolvane-cli restore --folder " + HelpPlatform().mapFolder,
                 "tolvane-cli restore --folder " + HelpPlatform().mapFolder + " --target normal --maps ft1"}},
               kVersion);
  restore->add_option("--folder", f.folder, "the map folder")->type_name("DIR")->required();
  restore->add_option("--target", f.target, "the map type the grid job wrote (default xray)")
      ->type_name("TYPE")
      ->check(MapTypeCheck());
  restore->add_option("--maps", f.maps, kMapsHelp)->type_name("LIST")->check(MapListCheck());
  return restore;
}

CLI::App* AddConvert(CLI::App& app, TFields& f) {
  CLI::App* convert = app.add_subcommand("convert");
  SetUpCommand(*convert,
               {"tolvane-cli convert IN OUT [-q] [--lang LANG]",
                "save any BMP file the reader accepts as an uncompressed bottom-up BMP",
                "",
                {"IN   the BMP file to read (1, 4, 8, 16, 24 or 32 bits, run-length or not)",
                 "OUT  the BMP file to write (.bmp), replaced only when complete; - for standard output"},
                kCommonExitStatus,
                ConvertExamples()},
               kVersion);
  convert->add_option("IN", f.input, "")->required();
  convert->add_option("OUT", f.output, "")->required()->check(OutputCheck({".bmp"}, "convert writes BMP"));
  return convert;
}

CLI::App* AddInfo(CLI::App& app, TFields& f) {
  CLI::App* info = app.add_subcommand("info");
  SetUpCommand(*info,
               {"tolvane-cli info FILE [-q] [--lang LANG]",
                "tell which map a BMP file is and describe it",
                "Which map the file's name denotes (group, type, scale; base map, target, backup or bad-data\n"
                "copy), whether its row layout needs the repair, then width, height, pixel format, bands and\n"
                "colour count as the reader loads it.",
                {"FILE  the BMP file"},
                kCommonExitStatus,
                {"tolvane-cli info " + HelpPath(HelpPlatform().mapFolder, "MAP29361206-1.BMP")}},
               kVersion);
  info->add_option("FILE", f.file, "")->required();
  return info;
}

CLI::App* AddPreview(CLI::App& app, TFields& f) {
  CLI::App* preview = app.add_subcommand("preview");
  SetUpCommand(
      *preview,
      {"tolvane-cli preview IN OUT --width N [-q] [--lang LANG]",
       "draw a BMP file, sampled, into a small picture N pixels wide",
       "A quick look at a huge map: the height follows in proportion (at least 1 row).",
       {"IN   the BMP file to read",
        "OUT  the picture: PNG when it ends in .png, else a 24-bit BMP (.bmp); - writes the BMP to "
        "standard output"},
       kCommonExitStatus,
       {"tolvane-cli preview " + HelpPath(HelpPlatform().mapFolder, "MAP0-X1.BMP") + " look.png --width 1024"}},
      kVersion);
  preview->add_option("IN", f.input, "")->required();
  preview->add_option("OUT", f.output, "")
      ->required()
      ->check(OutputCheck({".bmp", ".png"}, "preview writes BMP or PNG"));
  preview->add_option("--width", f.width, "the picture's width in pixels")
      ->type_name("N")
      ->required()
      ->check(WholeNumberIn(1, INT32_MAX, "pixels"));
  return preview;
}

CLI::App* AddSampleMaps(CLI::App& app, TFields& f) {
  CLI::App* sample = app.add_subcommand("sample-maps");
  SetUpCommand(*sample,
               {"tolvane-cli sample-maps DIR [--types LIST] [--force] [-q] [--lang LANG]",
                "write a folder of made-up base maps with the real names and sizes",
                "Twelve maps per type (51 MB), to try the tools on without UOAM's maps. A folder that holds "
                "map files already (MAP*.BMP) is refused, so that real maps are never replaced by made-up "
                "ones by mistake; --force writes there all the same.",
                {"DIR  the folder to write (made when missing)"},
                kCommonExitStatus,
                {"tolvane-cli sample-maps " + HelpPath(HelpPlatform().scratchFolder, "maps") + " --types normal,xray"}},
               kVersion);
  sample->add_option("DIR", f.folder, "")->required();
  sample->add_option("--types", f.types, "the map types, separated by commas (default normal)")
      ->type_name("LIST")
      ->check(TypeListCheck());
  sample->add_flag("--force", f.force,
                   "write even into a folder that holds map files, replacing those of the "
                   "same names");
  return sample;
}

}  // namespace

TMapSelection TRestoreOptions::AllMapsSelection() {
  TMapSelection maps;
  for (auto& group : maps) group.fill(true);
  return maps;
}

std::string MapShortName(TFacet facet, TMapScale scale) {
  return std::string(kFacetShort[facet]) + MapScaleFilePart(scale);
}

std::string MapTypeName(TMapType type) { return type < kMapTypeCount ? kTypeNames[type] : ""; }

TTolvaneCommandLine ParseTolvaneCommandLine(const std::vector<std::string>& args, int helpWidth) {
  CLI::App app("", "tolvane-cli");
  const std::string samples = HelpPath(HelpPlatform().scratchFolder, "maps");
  SetUpCommand(app,
               {"tolvane-cli [--lang LANG] COMMAND [OPTIONS] [ARGUMENTS]",
                "the grid overlay tool's jobs without a window, and tools for BMP map files",
                "Each command has its own options; 'tolvane-cli COMMAND --help' shows them. -q and --lang go "
                "with any of them, before the command or among its options.",
                {},
                {"0    done", "1    a failure: its reason, naming the file, on standard error",
                 "2    a wrong command line", HelpPlatform().programStopStatus},
                {"tolvane-cli sample-maps " + samples, "tolvane-cli grid --folder " + samples + " --dry-run",
                 "tolvane-cli grid --folder " + samples, "tolvane-cli restore --folder " + samples,
                 "tolvane-cli info " + HelpPath(samples, "MAP0-X1.BMP"),
                 "tolvane-cli preview " + HelpPath(samples, "MAP0-X1.BMP") + " look.png --width 800"}},
               kVersion);
  TFields f;
  CLI::App* grid = AddGrid(app, f);
  CLI::App* restore = AddRestore(app, f);
  CLI::App* convert = AddConvert(app, f);
  CLI::App* info = AddInfo(app, f);
  CLI::App* preview = AddPreview(app, f);
  CLI::App* sample = AddSampleMaps(app, f);
  // The options every command shares stand before the command or among its options.
  for (CLI::App* command : {&app, grid, restore, convert, info, preview, sample}) {
    AddQuietOption(*command, f.quiet);
    AddLanguageOption(*command, f.language);
  }

  TTolvaneCommandLine line;
  line.outcome = ReadCommandLine(app, args, helpWidth);
  if (line.outcome.kind != TCommandLineOutcome::TKind::Run) return line;
  line.language = UiLanguageNamed(f.language);
  f.folder = CommandLineFolder(f.folder);
  f.out = CommandLineFolder(f.out);
  if (grid->parsed()) {
    TGridOptions o{
        f.folder,        f.out,           TypeOf(f.base), TypeOf(f.target), f.maps == "all", SelectionOf(f.maps),
        std::stoi(f.dy), std::stoi(f.dx), f.dryRun,       f.quiet};
    line.options = o;
  } else if (restore->parsed()) {
    line.options =
        TRestoreOptions{f.folder, TypeOf(f.target),
                        f.maps == "all" ? TRestoreOptions::AllMapsSelection() : SelectionOf(f.maps), f.quiet};
  } else if (convert->parsed()) {
    line.options = TConvertOptions{f.input, f.output, f.quiet};
  } else if (info->parsed()) {
    line.options = TInfoOptions{f.file, f.quiet};
  } else if (preview->parsed()) {
    line.options = TPreviewOptions{f.input, f.output, std::stoi(f.width), f.quiet};
  } else if (sample->parsed()) {
    std::vector<TMapType> types;
    for (const std::string& name : Split(f.types)) types.push_back(TypeOf(name));
    line.options = TSampleMapsOptions{f.folder, types, f.quiet, f.force};
  }
  return line;
}
