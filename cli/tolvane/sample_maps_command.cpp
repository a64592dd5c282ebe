// tolvane-cli sample-maps DIR [--types LIST]: writes a synthetic map folder with the real names
// and sizes of every group and scale.

#include <filesystem>

#include "cli/tolvane/commands.h"
#include "gridtool/sample_maps.h"
#include "platform/os/exceptions.h"
#include "platform/os/utf8_path.h"

int RunSampleMaps(const TSampleMapsOptions& options, TConsole& console) {
  std::error_code error;
  std::filesystem::create_directories(Utf8Path(options.folder), error);
  if (error) throw Exception("cannot create folder \"" + options.folder + "\": " + error.message());
  WriteSampleFolder(options.folder, options.types);
  if (!options.quiet)
    console.out << "wrote " << options.types.size() * 12 << " sample maps to " << options.folder << "\n" << std::flush;
  return kExitDone;
}
