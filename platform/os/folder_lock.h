#pragma once
// One run at a time in a map folder. A run holds its folder with an exclusive lock from before
// it touches a file until it ends; a second run on the same folder, by this process or another,
// is refused at once. The system releases the lock when the process ends, however it ends.
// On POSIX it is a lock on the folder itself, which puts nothing into it. On Windows it is a
// hidden file in the folder (kLockFileName) that the run holds open without sharing and the
// system deletes when it is closed, which every way to the folder meets (any spelling, a share,
// another computer), and beside it a named event of this computer for the folder.

#include <cstdint>
#include <string>

#include "platform/os/exceptions.h"

// Another run holds the folder.
class EFolderInUse : public EInOutError {
 public:
  using EInOutError::EInOutError;
};

class TFolderLock {
 public:
  // Raises EFolderInUse, naming the folder, when another run holds it, and EFOpenError when the
  // folder cannot be opened. Where the folder's file system offers no lock that every way to it
  // meets (some network file systems, a folder or share this user may not write) the run goes
  // on without one: Held() is then false, and nothing that another run may be writing there is
  // taken for a leftover. An empty folder is the working folder.
  explicit TFolderLock(const std::string& folder);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  bool Held() const { return held_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::intptr_t handle_ = -1;                     // the open folder (a descriptor) on POSIX, the named event on Windows
  [[maybe_unused]] std::intptr_t lockFile_ = -1;  // Windows: the lock file, held open without sharing
  bool held_ = false;
};

// Windows: the name of the lock file in the folder.
inline constexpr char kLockFileName[] = "~varkel-run.lock";
// Windows: what a refused lock file means. Only a sharing violation is another run holding it
// (true); any other refusal (a read-only folder or share, a server without the file's flags)
// leaves the run without the lock that every way to the folder meets.
bool LockFileRefusalIsAnotherRun(unsigned long error);

// The folder as the messages name it: without a trailing separator, except for a root.
std::string FolderForMessages(const std::string& folder);
// The refusal's text: 'Another run is working in the folder "<folder>"; try again when it has finished.'
std::string FolderInUseMessage(const std::string& folder);
