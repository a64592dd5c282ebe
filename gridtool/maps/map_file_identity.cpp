#include "gridtool/maps/map_file_identity.h"

#include "gridtool/maps/map_layout.h"
#include "platform/os/file_system.h"

namespace {

// Names are built in a stand-in folder by the same builders the programs use, so that the
// two can never disagree.
const std::string kFolder = "D";

std::string NamePart(const std::string& path) { return path.substr(NameStart(path)); }

}  // namespace

std::optional<TMapFileIdentity> IdentifyMapFile(const std::string& path) {
  const std::string name = NamePart(path);
  for (TFacet facet = 0; facet < kFacetCount; ++facet) {
    for (TMapType type = 0; type < kMapTypeCount; ++type) {
      for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
        const std::string base = GetBaseMapFileName(kFolder, facet, type, scale);
        if (name == NamePart(base)) return TMapFileIdentity{TMapFileRole::BaseMap, facet, type, scale, false};
        if (name == NamePart(BadDataFileName(base)))
          return TMapFileIdentity{TMapFileRole::BadData, facet, type, scale, false};
        const TTargetNames targets = GetTrgMapFileNames(kFolder, facet, type, scale);
        for (const bool second : {false, true}) {
          const std::string& target = second ? targets.Second : targets.First;
          if (target.empty()) continue;
          if (name == NamePart(target)) return TMapFileIdentity{TMapFileRole::TargetMap, facet, type, scale, second};
          if (name == NamePart(BackupFileName(target)))
            return TMapFileIdentity{TMapFileRole::Backup, facet, type, scale, second};
        }
      }
    }
  }
  return std::nullopt;
}
