// tolvane-cli sample-maps DIR [--types normal,nostatics,xray]: writes a synthetic map folder
// with the real names and sizes of every group and scale.

#include <filesystem>
#include <sstream>

#include "cli/tolvane/commands.h"
#include "platform/exceptions.h"
#include "gridtool/sample_maps.h"

namespace {

std::vector<TMapType> ParseTypes(const std::string& list) {
  std::vector<TMapType> types;
  std::istringstream in(list);
  std::string name;
  while (std::getline(in, name, ',')) {
    if (name == "normal") types.push_back(mtNormal);
    else if (name == "nostatics") types.push_back(mtNoStatics);
    else if (name == "xray") types.push_back(mtXRay);
    else throw EUsageError("unknown map type '" + name + "' (use normal, nostatics, xray)");
  }
  if (types.empty()) throw EUsageError("--types needs at least one type");
  return types;
}

}  // namespace

int RunSampleMaps(const std::vector<std::string>& args, std::ostream& out) {
  if (args.empty() || args[0].starts_with("-")) throw EUsageError("sample-maps needs a folder");
  std::vector<TMapType> types = {mtNormal};
  if (args.size() == 3 && args[1] == "--types") {
    types = ParseTypes(args[2]);
  } else if (args.size() != 1) {
    throw EUsageError("sample-maps takes a folder and optionally --types LIST");
  }
  const std::string& folder = args[0];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw Exception("cannot create folder " + folder + ": " + error.message());
  WriteSampleFolder(folder, types);
  out << "wrote " << types.size() * 12 << " sample maps to " << folder << "\n";
  return 0;
}
