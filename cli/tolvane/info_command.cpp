// tolvane-cli info FILE: which map the file's name denotes, whether its row layout needs the
// repair, and what the big bitmap makes of it. The report is printed once it is whole: a file
// that cannot be read gets its error alone.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>

#include "bigbitmap/big_bitmap.h"
#include "cli/tolvane/commands.h"
#include "gridtool/maps/map_file_identity.h"
#include "gridtool/maps/map_file_reading.h"
#include "gridtool/maps/map_layout.h"
#include "gridtool/maps/sample_maps.h"
#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/streams/file_stream.h"

namespace {

std::string MapWords(const TMapFileIdentity& map) {
  return FacetName(map.facet) + ", " + MapTypeWords(map.type) + ", " + MapScaleWords(map.scale);
}

std::string FileName(const std::string& path) { return path.substr(NameStart(path)); }

// The number a target map's name begins with: 0 and 1 for Felucca & Trammel, 2 Ilshenar, ...
std::string TargetNumber(const TMapFileIdentity& map) { return map.secondTarget ? "1" : FacetTargetNumber(map.facet); }

// "map: ..." as the programs would take the file's name.
std::string MapLine(const std::string& path) {
  const auto map = IdentifyMapFile(path);
  if (!map) {
    std::string upper = FileName(path);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (const auto nearly = IdentifyMapFile(upper))
      return "none: the programs look for upper-case names, such as " + upper + " (" + MapWords(*nearly) + ")";
    return "none of the map names the programs read or write";
  }
  const TTargetNames targets = GetTrgMapFileNames("D", map->facet, map->type, map->scale);
  const std::string target = FileName(map->secondTarget ? targets.Second : targets.First);
  switch (map->role) {
    case TMapFileRole::BaseMap: return "base map of " + MapWords(*map);
    case TMapFileRole::TargetMap: return "target map of " + MapWords(*map) + " (map " + TargetNumber(*map) + ")";
    case TMapFileRole::Backup: return "backup of the target " + target + " (" + MapWords(*map) + ")";
    case TMapFileRole::BadData:
      return "the bytes of the base map " + FileName(GetBaseMapFileName("D", map->facet, map->type, map->scale)) +
             " before its repair (" + MapWords(*map) + ")";
  }
  return {};
}

// "map size: ...": for a file named as a map, whether it has the size of the map the name
// stands for (a map copied under another map's name has not); empty for other names.
std::string MapSizeLine(const std::string& path, const TBigBitmap& bitmap) {
  const auto map = IdentifyMapFile(path);
  if (!map) return {};
  const TMapSize size = SampleMapSize(map->facet, map->scale);
  const std::string named = std::to_string(size.Width) + " x " + std::to_string(size.Height);
  const std::string of = FacetName(map->facet) + " at " + MapScaleWords(map->scale);
  if (bitmap.GetWidth() == size.Width && bitmap.GetHeight() == size.Height)
    return named + ", the size of " + of + ", as the name says";
  return "differs: the name stands for " + of + ", " + named + ", but this file is " +
         std::to_string(bitmap.GetWidth()) + " x " + std::to_string(bitmap.GetHeight());
}

struct THeaderFacts {
  bool complete = false;  // the file holds its 54 header bytes
  int bitCount = 0;
  std::uint32_t compression = 0;
};

THeaderFacts ReadHeaderFacts(const std::string& path) {
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  std::uint8_t bytes[54];
  THeaderFacts facts;
  if (file.Read(bytes, sizeof bytes) != sizeof bytes) return facts;
  facts.complete = true;
  facts.bitCount = bytes[28] | bytes[29] << 8;
  std::memcpy(&facts.compression, bytes + 30, 4);
  return facts;
}

// "row layout: ...": whether the layout check and repair apply to the file, and what they find.
std::string RowLayoutLine(const std::string& path) {
  const THeaderFacts facts = ReadHeaderFacts(path);
  if (!facts.complete) return "the file is shorter than a bitmap's headers";
  if (facts.bitCount != 8 || facts.compression != 0)
    return "not a map bitmap (" + std::to_string(facts.bitCount) + " bits per pixel, compression " +
           std::to_string(facts.compression) + "): the repair does not apply";
  if (RowRepairApplies(path))
    return "needs the repair (its rows lack their 4-byte alignment); described below as repaired";
  if (!IsIllegalFormat(path)) return "rows padded to 4 bytes, as they should be";
  return "its width or height lies outside the map layout (rows stored top-down, say): the repair does not apply";
}

}  // namespace

int RunInfo(const TInfoOptions& options, TConsole& console) {
  const std::string& path = options.file;
  std::ostringstream out;
  out << "file: " << path << "\n"
      << "map: " << MapLine(path) << "\n";

  // A file that needs the repair is described as the repair makes it, in memory: the reader
  // refuses its short rows.
  out << "row layout: " << RowLayoutLine(path) << "\n";
  TBigBitmap bitmap;
  LoadMapFile(path, bitmap);
  const auto& bands = bitmap.Bands();
  out << "width: " << bitmap.GetWidth() << "\n"
      << "height: " << bitmap.GetHeight() << "\n";
  if (const std::string size = MapSizeLine(path, bitmap); !size.empty()) out << "map size: " << size << "\n";
  out << "pixel format: " << TBigBitmap::GetPixelBits(bitmap.GetPixelFormat()) << " bits\n"
      << "bands: " << bands.size() << " (";
  for (std::size_t i = 0; i < bands.size(); ++i) out << (i ? ", " : "") << bands[i]->GetHeight();
  out << " rows)\n"
      << "colours: " << (bands.empty() ? 0 : bands[0]->ColorCount())
      << (bitmap.GetPixelFormat() == bbpf24bit ? " (no palette)" : "") << "\n";
  if (!options.quiet) console.out << out.str() << std::flush;
  return kExitDone;
}
