#include "gridtool/job/target_saving.h"

#include <vector>

#include "bigbitmap/big_bitmap.h"
#include "gridtool/maps/map_catalogue.h"
#include "gridtool/maps/map_layout.h"
#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/streams/atomic_file.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/measuring_streams.h"
#include "platform/streams/replacement_file.h"

namespace {

// True when the file holds exactly the file image of the bitmap, which is size bytes long.
bool HoldsTheMap(const std::string& path, const TBigBitmap& bitmap, std::int64_t size) {
  if (!FileExists(path)) return false;
  try {
    TFileStream file(path, fmOpenRead | fmShareDenyWrite);
    if (file.GetSize() != size) return false;
    TComparingStream comparer(file);
    bitmap.SaveToStream(comparer);
    return comparer.Same();
  } catch (const EStreamError&) {
    return false;
  }
}

// The error of a second target that failed once the first held the new map, saying where the
// new map is; the kind of error stays.
[[noreturn]] void RaiseWithFirstInPlace(const std::string& first) {
  const std::string note = " The new map is in \"" + first + "\" only.";
  try {
    throw;
  } catch (const EFCreateError& error) {
    throw EFCreateError(error.Message() + note);
  } catch (const EWriteError& error) {
    throw EWriteError(error.Message() + note);
  } catch (const EInOutError& error) {
    throw EInOutError(error.Message() + note);
  }
}

}  // namespace

// The target keeps its name while the backup name is added to it; the new target then
// replaces it by one rename (SaveFilesAtomically). A backup that cannot be made raises, so that
// the target is not replaced without it.
bool MakeOldBackup(const std::string& path) {
  if (DirectoryExists(path) || !FileExists(path)) return false;  // a folder is never backed up; nothing to keep
  return KeepUnderSecondName(path, BackupFileName(path), false);
}

bool NeedsOldBackup(const std::string& path) { return FileExists(path) && !NameTaken(BackupFileName(path)); }

// A failed write (a full disk, a read-only folder) comes before any backup, and so leaves the
// old target under its own name and no backup. Where the backup's name is taken, MakeOldBackup
// keeps what is there, so the target is not compared at all.
void SaveTargets(const TBigBitmap& bitmap, const TTargetNames& targets, TGridRunListener& listener,
                 std::string& fileInWork) {
  std::vector<std::string> names{targets.First};
  if (!targets.Second.empty()) names.push_back(targets.Second);
  fileInWork = names.front();
  listener.TargetStarted(names.front());
  std::string previous;
  std::size_t inPlace = 0;
  try {
    SaveFilesAtomically(
        names, [&bitmap](TStream& out) { bitmap.SaveToStream(out); },
        [&](const std::string& target, TStream& written) {
          if (!previous.empty()) {
            listener.TargetWritten(previous);
            fileInWork = target;
            listener.TargetStarted(target);
          }
          const std::string backup = BackupFileName(target);
          if (NameTaken(backup)) {
            if (FileExists(target)) listener.TargetBackupKept(target, backup);
          } else if (!HoldsTheMap(target, bitmap, written.GetSize()) && MakeOldBackup(target)) {
            listener.TargetBackedUp(target, backup);
          }
          previous = target;
        },
        [&](const std::string&) { ++inPlace; });
  } catch (const Exception&) {
    if (inPlace == 1 && names.size() == 2) RaiseWithFirstInPlace(names.front());
    throw;
  }
  listener.TargetWritten(names.back());
}

void PlanTargets(const TBigBitmap& bitmap, const TTargetNames& targets, TGridRunListener& listener,
                 std::string& fileInWork) {
  TCountingStream counter;
  bitmap.SaveToStream(counter);
  const std::int64_t size = counter.GetPosition();
  for (const std::string& target : {targets.First, targets.Second}) {
    if (target.empty()) continue;
    fileInWork = target;
    listener.TargetStarted(target);
    const std::string backup = BackupFileName(target);
    if (NameTaken(backup)) {
      if (FileExists(target)) listener.TargetBackupKept(target, backup);
    } else if (NeedsOldBackup(target) && !HoldsTheMap(target, bitmap, size)) {
      listener.TargetBackedUp(target, backup);
    }
    listener.TargetWritten(target);
  }
}
