// Safe replacement on POSIX (Linux). The new file is made with O_TMPFILE in the target's folder,
// so it has no name while it is written; once complete it is linked in under a name of its own
// through /proc/self/fd (linkat cannot replace a name) and renamed over the target. Where the
// file system cannot make such a file, it is created under a unique ".tmp" name with O_EXCL.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/os/exceptions.h"
#include "platform/os/file_system.h"
#include "platform/os/system_error.h"
#include "platform/streams/file_steps.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/pending_second_names.h"
#include "platform/streams/replacement_file.h"
#include "platform/streams/temp_names.h"

namespace {

// Attempts at a unique name before giving up: with 62^6 names a clash is already rare.
constexpr int kNameAttempts = 100;
// Symbolic links followed before the chain counts as a loop, as the system does.
constexpr int kMaxLinks = 40;

std::string Reason(int error) { return SystemErrorText(static_cast<unsigned long>(error)); }

[[noreturn]] void RaiseCreateError(const std::string& target, int error) {
  throw EFCreateError("Cannot create file \"" + target + "\". " + Reason(error));
}

std::string FolderOf(const std::string& path) {
  const std::size_t cut = path.rfind(kPathDelim);
  if (cut == std::string::npos) return ".";
  return cut == 0 ? std::string(1, kPathDelim) : path.substr(0, cut);
}

std::string NameOf(const std::string& path) {
  const std::size_t cut = path.rfind(kPathDelim);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The file a path stands for: the path itself, or the end of its chain of symbolic links, which
// need not exist yet (a dangling link is written through, as opening it for writing would).
std::string ResolveLinks(const std::string& path) {
  std::string file = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    const ssize_t length = ::readlink(file.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return file;
    const std::string next(target.data(), static_cast<std::size_t>(length));
    file = next.front() == kPathDelim ? next : FolderOf(file) + kPathDelim + next;
  }
  return file;  // a loop: the open or rename that follows reports it
}

// A folder may be searchable without being readable; then it is opened as a path only and
// cannot be flushed.
int OpenFolder(const std::string& folder) {
  const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle >= 0 || errno != EACCES) return handle;
  return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Flushes the folder's entries (the renames and links made in it) to the disk. File systems
// that cannot, and folders opened as a path only, pass.
void SyncFolder(int folder, const std::string& fileName) {
  FileStep("sync folder");
  if (::fsync(folder) == 0 || errno == EINVAL || errno == EROFS || errno == EBADF) return;
  throw EWriteError("Cannot flush the folder of \"" + fileName + "\". " + Reason(errno));
}

void SyncFolderOf(const std::string& path) {
  const int folder = OpenFolder(FolderOf(path));
  if (folder < 0) return;
  try {
    SyncFolder(folder, path);
  } catch (...) {
    ::close(folder);
    throw;
  }
  ::close(folder);
}

bool UnnamedFilesPossible() {
  static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;  // linkat needs it
  return procMounted && UnnamedTempFilesAllowed();
}

}  // namespace

struct TReplacementFile::TImpl {
  std::string target;      // as the caller named it, for messages
  std::string modeSource;  // the file whose mode the new file takes; empty: the replaced one
  std::string name;        // the replaced file's name in its folder
  int folder = -1;
  int file = -1;         // owned by stream
  std::string tempName;  // the new file's name in the folder while it has one of its own
  std::unique_ptr<TFileStream> stream;
  std::unique_ptr<TPendingSecondNames> secondNames;
  bool flushed = false;
  bool done = false;

  ~TImpl() {
    stream.reset();
    if (!done && !tempName.empty()) {
      FileStep("remove");
      ::unlinkat(folder, tempName.c_str(), 0);
    }
    if (folder >= 0) ::close(folder);
  }

  // The commit failed with error: the second names made for it go again, and the error says so.
  [[noreturn]] void Fail(int error) {
    const std::string undone = secondNames->Undo();
    throw EFCreateError("Cannot create file \"" + target + "\". " + Reason(error) + undone);
  }

  void Create() {
    FileStep("create");
    if (UnnamedFilesPossible()) {
      file = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
      if (file >= 0) return;
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) RaiseCreateError(target, errno);
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      const std::string candidate = UniqueTempName(name);
      file = ::openat(folder, candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (file >= 0) {
        tempName = candidate;
        return;
      }
      if (errno != EEXIST) RaiseCreateError(target, errno);
    }
    RaiseCreateError(target, EEXIST);
  }

  // The mode of the file replaced (or of modeSource), and its owner and group where allowed.
  void TakeMode() {
    struct stat info {};
    const int found =
        modeSource.empty() ? ::fstatat(folder, name.c_str(), &info, 0) : ::stat(modeSource.c_str(), &info);
    if (found != 0 || !S_ISREG(info.st_mode)) return;
    if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) {
      // Where the owner cannot be given (not root), the group may still be one of ours; where
      // neither can, the file stays the writer's, as any new file would.
      const bool owned = ::fchown(file, info.st_uid, info.st_gid) == 0;
      const bool grouped = owned || ::fchown(file, static_cast<uid_t>(-1), info.st_gid) == 0;
      static_cast<void>(grouped);
    }
    (void)::fchmod(file, info.st_mode & 07777);  // after fchown, which may clear set-id bits
  }

  // Links the nameless file in under newName: 0, or the system's error number.
  int LinkIn(const std::string& newName) {
    FileStep("link");
    const std::string self = "/proc/self/fd/" + std::to_string(file);
    return ::linkat(AT_FDCWD, self.c_str(), folder, newName.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
  }

  // Gives the nameless file a unique temporary name, ready to be renamed over the target.
  void NameIt() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      const std::string candidate = UniqueTempName(name);
      const int error = LinkIn(candidate);
      if (error == 0) {
        tempName = candidate;
        return;
      }
      if (error != EEXIST) RaiseCreateError(target, error);
    }
    RaiseCreateError(target, EEXIST);
  }

  void Prepare() {
    if (done) throw EInOutError("The new version of \"" + target + "\" has already been put in place");
    Flush();
    TakeMode();
  }

  void Flush() {
    if (flushed) return;
    FileStep("flush");
    stream->Flush();
    flushed = true;
  }

  void Finish() {
    done = true;
    tempName.clear();
    stream.reset();
    secondNames->Keep();
    SyncFolder(folder, target);
  }
};

TReplacementFile::TReplacementFile(const std::string& target, const std::string& modeSource)
    : impl_(std::make_unique<TImpl>()) {
  impl_->target = target;
  impl_->modeSource = modeSource;
  const std::string file = ResolveLinks(target);
  impl_->secondNames = std::make_unique<TPendingSecondNames>(file);
  impl_->name = NameOf(file);
  impl_->folder = OpenFolder(FolderOf(file));
  if (impl_->folder < 0) RaiseCreateError(target, errno);
  impl_->Create();
  impl_->stream = std::make_unique<TFileStream>(TOpenedFile{impl_->file}, target);
}

TReplacementFile::~TReplacementFile() = default;

TFileStream& TReplacementFile::Stream() { return *impl_->stream; }

void TReplacementFile::Flush() { impl_->Flush(); }

void TReplacementFile::StartFlush() {
  if (!impl_->flushed) impl_->stream->StartFlush();
}

void TReplacementFile::Commit() {
  TImpl& f = *impl_;
  f.Prepare();
  if (const int fault = static_cast<int>(FileStep("replace"))) f.Fail(fault);
  if (f.tempName.empty()) {
    const int error = f.LinkIn(f.name);
    if (error == 0) return f.Finish();  // nothing stood under the name
    if (error != EEXIST) f.Fail(error);
    f.NameIt();
  }
  FileStep("rename");
  if (::renameat(f.folder, f.tempName.c_str(), f.folder, f.name.c_str()) != 0) f.Fail(errno);
  f.Finish();
}

bool TReplacementFile::CommitIfAbsent() {
  TImpl& f = *impl_;
  f.Prepare();
  if (const int fault = static_cast<int>(FileStep("replace"))) f.Fail(fault);
  if (f.tempName.empty()) {
    const int error = f.LinkIn(f.name);
    if (error == 0) {
      f.Finish();
      return true;
    }
    if (error == EEXIST) return false;
    RaiseCreateError(f.target, error);
  }
  FileStep("rename");
  if (::renameat2(f.folder, f.tempName.c_str(), f.folder, f.name.c_str(), RENAME_NOREPLACE) == 0) {
    f.Finish();
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) RaiseCreateError(f.target, errno);
  // A file system without RENAME_NOREPLACE: a hard link fails on an existing name, as wanted.
  FileStep("link");
  if (::linkat(f.folder, f.tempName.c_str(), f.folder, f.name.c_str(), 0) == 0) {
    FileStep("remove");
    ::unlinkat(f.folder, f.tempName.c_str(), 0);
    f.Finish();
    return true;
  }
  if (errno == EEXIST) return false;
  RaiseCreateError(f.target, errno);
}

namespace {

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return ::stat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

[[noreturn]] void RaiseKeepError(const std::string& path, const std::string& secondName, int error) {
  throw EInOutError("Cannot keep \"" + path + "\" as \"" + secondName + "\". " + Reason(error));
}

}  // namespace

TLinkRefusalStep AfterLinkRefusal(unsigned long error, bool replace) {
  if (error == EEXIST) return replace ? TLinkRefusalStep::ReplaceExisting : TLinkRefusalStep::KeepExisting;
  if (error == ENOENT) return TLinkRefusalStep::Stop;
  return TLinkRefusalStep::Copy;
}

bool KeepUnderSecondName(const std::string& path, const std::string& secondName, bool replace) {
  const std::string source = ResolveLinks(path);
  FileStep("link");
  if (::link(source.c_str(), secondName.c_str()) == 0) {
    TPendingSecondNames::Made(source, secondName);
    SyncFolderOf(secondName);
    return true;
  }
  int error = errno;
  switch (AfterLinkRefusal(static_cast<unsigned long>(error), replace)) {
    case TLinkRefusalStep::KeepExisting: return false;
    case TLinkRefusalStep::Stop: RaiseKeepError(path, secondName, error);
    case TLinkRefusalStep::Copy: {
      const bool existed = NameTaken(secondName);
      const bool made = CopyUnderSecondName(source, secondName, replace);
      if (made && !existed) TPendingSecondNames::Made(source, secondName);
      return made;
    }
    case TLinkRefusalStep::ReplaceExisting: break;
  }
  if (SameFile(source, secondName)) return true;  // a rename would leave the temporary name
  // A name of its own first, then one rename over the earlier file.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string temp = UniqueTempName(secondName);
    FileStep("link");
    if (::link(source.c_str(), temp.c_str()) == 0) {
      FileStep("rename");
      if (::rename(temp.c_str(), secondName.c_str()) != 0) {
        error = errno;
        FileStep("remove");
        ::unlink(temp.c_str());
        RaiseKeepError(path, secondName, error);
      }
      SyncFolderOf(secondName);
      return true;
    }
    error = errno;
    if (error == EEXIST) continue;
    if (AfterLinkRefusal(static_cast<unsigned long>(error), true) == TLinkRefusalStep::Copy)
      return CopyUnderSecondName(source, secondName, true);
    RaiseKeepError(path, secondName, error);
  }
  RaiseKeepError(path, secondName, EEXIST);
}
