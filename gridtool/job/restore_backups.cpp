#include "gridtool/job/restore_backups.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gridtool/maps/map_layout.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_lock.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/replacement_file.h"
#include "platform/streams/temp_names.h"

namespace {

constexpr std::int64_t kBlock = 1 << 20;

bool SameBytes(const std::string& first, const std::string& second) {
  TFileStream a(first, fmOpenRead | fmShareDenyWrite), b(second, fmOpenRead | fmShareDenyWrite);
  if (a.GetSize() != b.GetSize()) return false;
  std::vector<std::uint8_t> bytesA(kBlock), bytesB(kBlock);
  for (std::int64_t left = a.GetSize(); left > 0;) {
    const std::int64_t n = std::min(left, kBlock);
    a.ReadBuffer(bytesA.data(), n);
    b.ReadBuffer(bytesB.data(), n);
    if (std::memcmp(bytesA.data(), bytesB.data(), static_cast<std::size_t>(n)) != 0) return false;
    left -= n;
  }
  return true;
}

// A copy, not a second name: a program that later rewrites the target in place must not
// change the backup with it.
void CopyOver(const std::string& backup, const std::string& target) {
  TFileStream in(backup, fmOpenRead | fmShareDenyWrite);
  TReplacementFile out(target, backup);
  std::vector<std::uint8_t> bytes(kBlock);
  for (std::int64_t left = in.GetSize(); left > 0;) {
    const std::int64_t n = std::min(left, kBlock);
    in.ReadBuffer(bytes.data(), n);
    out.Stream().WriteBuffer(bytes.data(), n);
    left -= n;
  }
  out.Commit();
}

TRestoreOutcome Restore(const std::string& target, const std::string& backup) {
  if (!FileExists(backup)) return TRestoreOutcome::NoBackup;
  if (FileExists(target) && SameBytes(target, backup)) return TRestoreOutcome::AlreadyEqual;
  CopyOver(backup, target);
  return TRestoreOutcome::Restored;
}

}  // namespace

void RestoreBackups(const std::string& folder, TMapType type, const TMapSelection& maps,
                    const std::function<void(const TRestoreStep&)>& step) {
  std::vector<std::string> targets;
  for (TFacet facet = 0; facet < kFacetCount; ++facet) {
    for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
      if (!maps[facet][scale]) continue;
      const TTargetNames names = GetTrgMapFileNames(folder, facet, type, scale);
      targets.push_back(names.First);
      if (!names.Second.empty()) targets.push_back(names.Second);
    }
  }
  const TFolderLock lock(folder);
  RemoveLeftoverTempFiles(lock, targets);
  for (const std::string& target : targets) {
    const std::string backup = BackupFileName(target);
    if (!FileExists(backup) && !FileExists(target)) continue;
    step({Restore(target, backup), target, backup});
  }
}
