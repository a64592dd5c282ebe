#pragma once
// Undoing the grid job: each target map of a type gets back the version its ".OLD" backup
// kept from before the first run. The backup stays where it is: it is the only copy of that
// version, and a later run, which never backs up a target again while a backup exists, keeps
// it too, so restoring again later still gives the same map.

#include <cstdint>
#include <functional>
#include <string>

#include "gridtool/maps/map_catalogue.h"

enum class TRestoreOutcome : std::uint8_t {
  Restored,      // the target holds its backup's bytes again (a new file, the backup's mode)
  AlreadyEqual,  // the target held its backup's bytes already; nothing was written
  NoBackup,      // the target has no backup and was left as it is
};

struct TRestoreStep {
  TRestoreOutcome outcome;
  std::string target;
  std::string backup;
};

// For each selected map in group and scale order, its targets of the given type in folder:
// one with a backup is restored, written as every map is (complete beside the target, then
// renamed over it), so its name never stands empty; an existing target without a backup is
// named as left alone; a map with neither is passed over. Holds the folder for the whole call
// (EFolderInUse while another run holds it). Raises on the first failure, after the steps done.
void RestoreBackups(const std::string& folder, TMapType type, const TMapSelection& maps,
                    const std::function<void(const TRestoreStep&)>& step);
