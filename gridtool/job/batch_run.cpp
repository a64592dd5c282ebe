// The batch run of the Make action.

#include <memory>
#include <vector>

#include "gridtool/job/grid_run.h"
#include "gridtool/maps/map_layout.h"
#include "platform/os/folder_lock.h"
#include "platform/streams/temp_names.h"

namespace {

// Hears nothing: the listener of a run that nobody listens to.
class TNoListener : public TGridRunListener {
 public:
  void MapStarted(TFacet, TMapScale, const std::string&) override {}
  void BaseMapRepaired(const std::string&, const std::string&) override {}
  void BaseMapRepairedInMemory(const std::string&) override {}
  void TargetStarted(const std::string&) override {}
  void TargetBackedUp(const std::string&, const std::string&) override {}
  void TargetWritten(const std::string&) override {}
  void MapFinished(TFacet, TMapScale) override {}
};

TGridRunListener& NoListener() {
  static TNoListener none;
  return none;
}

// Every file that a run may write in a folder: the targets of every type with their backups,
// and, in the map folder, the base maps (repaired in place) with their bad-data names.
std::vector<std::string> FilesOfARun(const std::string& folder, bool withBaseMaps) {
  std::vector<std::string> files;
  for (TFacet facet = 0; facet < kFacetCount; ++facet) {
    for (TMapType type = 0; type < kMapTypeCount; ++type) {
      for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
        const std::string base = GetBaseMapFileName(folder, facet, type, scale);
        const TTargetNames targets = GetTrgMapFileNames(folder, facet, type, scale);
        for (const std::string& file : {base, targets.First, targets.Second}) {
          if (file.empty() || (file == base && !withBaseMaps)) continue;
          files.push_back(file);
          files.push_back(file == base ? BadDataFileName(file) : BackupFileName(file));
        }
      }
    }
  }
  return files;
}

}  // namespace

TGridRun::TGridRun(TGridRequest request, TGridRunEvents& events, TGridRunListener* listener)
    : request_(std::move(request)), events_(events), listener_(listener ? *listener : NoListener()) {}

void TGridRun::MakeMaps() {
  // The run holds its map folder until it ends, from before it touches a file, and the folder
  // it writes the targets to when that is another one: the base maps it reads must not change
  // under it either. A second run on either folder is refused here, before the caller hears of
  // the run; while a folder is held, what killed runs left behind in it can go (never in a map
  // folder that the run only reads).
  fileInWork_.clear();
  // A dry run writes nothing, so it holds no folder and removes nothing.
  std::unique_ptr<TFolderLock> lock, outLock;
  if (!request_.DryRun) {
    lock = std::make_unique<TFolderLock>(request_.MapFolder);
    if (request_.WritesElsewhere()) {
      outLock = std::make_unique<TFolderLock>(request_.OutFolder);
      RemoveLeftoverTempFiles(*outLock, FilesOfARun(request_.OutFolder, false));
    } else {
      RemoveLeftoverTempFiles(*lock, FilesOfARun(request_.MapFolder, true));
    }
  }
  events_.RunStarted();

  bool made = false;
  for (TFacet facet = 0; facet < kFacetCount; ++facet) {
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      if (!events_.WantsMap(facet, scale)) continue;
      MakeGriddedMap(facet, scale);
      made = true;
      // A job lets the caller handle its messages only after its rows; a Cancel or close made
      // during the map's colour reduction or saving (or a key meant for Cancel) is handled here,
      // before the next map is begun or the run ends and gives the actions back.
      events_.ProcessMessages();
      const TGridStop stop = events_.StopRequested();
      if (stop == TGridStop::Cancel) {
        events_.RunEnded(TGridRunEnd::Cancelled);
        return;
      }
      if (stop == TGridStop::Close) return;
    }
  }
  // No stop was asked for after the last map made, or the run would have ended there.
  if (made) events_.RunEnded(TGridRunEnd::Completed);
}
