#include "cli/tolvane/grid_options.h"

#include <charconv>
#include <sstream>

#include "cli/tolvane/commands.h"
#include "gridtool/offset_texts.h"

namespace {

constexpr const char* kFacetShort[FacetCount] = {"ft", "il", "ma", "tk"};
constexpr const char* kTypeNames[MapTypeCount] = {"normal", "nostatics", "xray"};

TMapType ParseType(const std::string& option, const std::string& value) {
  for (TMapType type = 0; type < MapTypeCount; ++type)
    if (value == kTypeNames[type]) return type;
  throw EUsageError(option + " takes normal, nostatics or xray, not '" + value + "'");
}

std::int32_t ParseDelta(const std::string& option, const std::string& value) {
  long long number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size())
    throw EUsageError(option + " takes a whole number, not '" + value + "'");
  if (number < MinDelta) return MinDelta;
  if (number > MaxDelta) return MaxDelta;
  return static_cast<std::int32_t>(number);
}

void ParseMaps(const std::string& value, TGridOptions& options) {
  if (value == "all") {
    options.allMaps = true;
    return;
  }
  options.allMaps = false;
  std::istringstream list(value);
  std::string name;
  while (std::getline(list, name, ',')) {
    bool known = false;
    for (TFacet facet = 0; facet < FacetCount; ++facet)
      for (TMapScale scale = 0; scale < MapScaleCount; ++scale)
        if (name == MapShortName(facet, scale)) options.maps[facet][scale] = known = true;
    if (!known) throw EUsageError("unknown map '" + name + "' (use all, or ft1,ft2,ft4,il1,...,tk4)");
  }
}

}  // namespace

std::string MapShortName(TFacet facet, TMapScale scale) {
  return std::string(kFacetShort[facet]) + MapScaleFilePart(scale);
}

TGridOptions ParseGridOptions(const std::vector<std::string>& args) {
  TGridOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) throw EUsageError(option + " needs a value");
    const std::string& value = args[++i];
    if (option == "--folder") {
      options.folder = value;
    } else if (option == "--base") {
      options.base = ParseType(option, value);
    } else if (option == "--target") {
      options.target = ParseType(option, value);
    } else if (option == "--maps") {
      ParseMaps(value, options);
    } else if (option == "--dy") {
      options.deltaY = ParseDelta(option, value);
    } else if (option == "--dx") {
      options.deltaX = ParseDelta(option, value);
    } else {
      throw EUsageError("unknown option '" + option + "'");
    }
  }
  if (options.folder.empty()) throw EUsageError("grid needs --folder DIR");
  return options;
}
