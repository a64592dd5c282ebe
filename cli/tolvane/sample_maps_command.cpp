// tolvane-cli sample-maps DIR [--types LIST] [--force]: writes a synthetic map folder with the
// real names and sizes of every group and scale. A folder that already holds map files is
// refused unless --force is given: pointed at a real map folder by mistake, it would replace
// the user's maps with made-up ones.

#include <algorithm>

#include "cli/common/folders.h"
#include "cli/tolvane/commands.h"
#include "gridtool/maps/sample_maps.h"
#include "mapfiles/dropped_folder.h"
#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"

namespace {

std::vector<std::string> MapFilesIn(const std::string& folder) {
  std::vector<std::string> maps;
  for (const std::string& name : FolderEntryNames(folder))
    if (IsMapFileName(name)) maps.push_back(name);
  std::sort(maps.begin(), maps.end());
  return maps;
}

}  // namespace

int RunSampleMaps(const TSampleMapsOptions& options, TConsole& console) {
  if (const std::vector<std::string> maps = MapFilesIn(options.folder); !maps.empty() && !options.force) {
    const std::string more = maps.size() > 1 ? " and " + std::to_string(maps.size() - 1) + " more" : "";
    throw Exception("the folder \"" + options.folder + "\" holds map files (" + maps.front() + more +
                    "): sample maps would replace them; name another folder, or give --force");
  }
  MakeFolder(options.folder);
  WriteSampleFolder(options.folder, options.types);
  if (!options.quiet)
    console.out << "wrote " << options.types.size() * 12 << " sample maps to " << options.folder << "\n" << std::flush;
  return kExitDone;
}
