#pragma once
// One run at a time in a map folder. A run holds its folder with an exclusive lock from before
// it touches a file until it ends; a second run on the same folder, by this process or another,
// is refused at once. Locally the lock puts nothing into the folder, and the system releases it
// when the process ends, however it ends. On a network share (Windows) it is a hidden file that
// the server holds open for the run without sharing and deletes when it is closed, so that runs
// on two computers exclude each other too.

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
  // folder cannot be opened. Where the folder's file system offers no lock (some network file
  // systems, a share this user may not write) the run goes on without one: Held() is then false,
  // and nothing that another computer may be writing there is taken for a leftover. An empty
  // folder is the working folder.
  explicit TFolderLock(const std::string& folder);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  bool Held() const { return held_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::intptr_t handle_ = -1;                       // what holds the lock: the open folder (a descriptor) on POSIX,
                                                    // a named event on Windows
  [[maybe_unused]] std::intptr_t serverFile_ = -1;  // Windows, on a network share: the lock file the server holds
  bool held_ = false;
};

// Windows, on a network share: what a refused lock file means. Only a sharing violation is
// another run holding it (true); any other refusal (a read-only share, a server without the
// file's flags) leaves the run without a lock.
bool ServerLockRefusalIsAnotherRun(unsigned long error);
// Windows: true for a final path ("\\?\UNC\server\share\...") on a network share.
bool IsNetworkFinalPath(const std::wstring& path);

// The folder as the messages name it: without a trailing separator, except for a root.
std::string FolderForMessages(const std::string& folder);
// The refusal's text: 'Another run is working in the folder "<folder>"; try again when it has finished.'
std::string FolderInUseMessage(const std::string& folder);
