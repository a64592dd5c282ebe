#pragma once
// One run at a time in a map folder. A run holds its folder with an exclusive lock from before
// it touches a file until it ends; a second run on the same folder, by this process or another,
// is refused at once. The lock puts nothing into the folder, and the system releases it when
// the process ends, however it ends.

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
  // systems) the run goes on without one: Held() is then false. An empty folder is the working folder.
  explicit TFolderLock(const std::string& folder);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  bool Held() const { return held_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::intptr_t handle_ = -1;  // what holds the lock: the open folder (a descriptor) on POSIX,
                               // a named event on Windows
  bool held_ = false;
};

// The folder as the messages name it: without a trailing separator, except for a root.
std::string FolderForMessages(const std::string& folder);
// The refusal's text: 'Another run is working in the folder "<folder>"; try again when it has finished.'
std::string FolderInUseMessage(const std::string& folder);
