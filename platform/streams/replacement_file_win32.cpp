// Safe replacement on Windows. The new file is created under a unique ".tmp" name beside the
// file it replaces (CREATE_NEW, so no two writers share one) and marked to vanish when its
// handle closes, so that nothing of it outlives a process that dies (a logoff, a shutdown, the
// task manager) before it is put in place, where the file system allows that. It is written,
// flushed, and then put in place by the system's own replace, ReplaceFileW, which keeps what
// Windows keeps with a file (its permissions, creation time, short name, object id,
// compression, encryption and alternate streams), with the old file under a name of its own
// ("<target>.<6 letters>.replaced.tmp") until the new one has the target's name, then deleted.
// Where the target is not there, or the file system refuses the system's replace, the new file
// is moved over the target with MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH):
// one rename, done on the disk before the call returns. Second names are hard links
// (CreateHardLinkW), or flushed whole copies renamed into place wherever a link is refused (FAT,
// OneDrive folders, some servers). A file that another program holds for a moment (an antivirus
// scanner, the search indexer, a sync client) is tried again for about two seconds
// (busy_files.h).

#include <cstdint>

#include "platform/os/busy_files.h"
#include "platform/os/exceptions.h"
#include "platform/os/extended_path.h"
#include "platform/os/file_identity.h"
#include "platform/os/file_system.h"
#include "platform/os/system_error.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/streams/file_steps.h"
#include "platform/streams/file_stream.h"
#include "platform/streams/pending_second_names.h"
#include "platform/streams/replacement_file.h"
#include "platform/streams/temp_names.h"

namespace {

// Attempts at a unique name before giving up: with 62^6 names a clash is already rare.
constexpr int kNameAttempts = 100;
// Attributes that a replacement takes over from the file it replaces.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

[[noreturn]] void RaiseCreateError(const std::string& target, DWORD error) {
  throw EFCreateError("Cannot create file \"" + target + "\". " + SystemErrorText(error));
}

// The system refuses to move a file over a read-only one with "access denied", which would
// not say why.
[[noreturn]] void RaiseReadOnlyError(const std::string& target) {
  throw EFCreateError("Cannot replace file \"" + target + "\": it is read-only.");
}

// Moves from over to (replacing it when asked), tried again while either is held by another
// program for a moment.
bool Move(const std::string& from, const std::string& to, bool replace) {
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  const std::wstring source = SystemPath(from), target = SystemPath(to);
  return WhileBusy(to, [&] { return MoveFileExW(source.c_str(), target.c_str(), flags) != 0; });
}

bool Remove(const std::string& path) {
  const std::wstring name = SystemPath(path);
  return WhileBusy(path, [&] { return DeleteFileW(name.c_str()) != 0; });
}

bool Link(const std::string& newName, const std::string& existing) {
  const std::wstring link = SystemPath(newName), file = SystemPath(existing);
  return WhileBusy(existing, [&] { return CreateHardLinkW(link.c_str(), file.c_str(), nullptr) != 0; });
}

bool NameTaken(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS; }

// The file a path stands for: the path itself, or the file at the end of its links. A link
// whose file is missing stands for itself (the system offers no way to make its file).
std::string ResolveLinks(const std::string& path) {
  const std::wstring name = SystemPath(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  const HANDLE file =
      CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;
  const std::wstring final = FinalPathOf(file, FILE_NAME_NORMALIZED);
  CloseHandle(file);
  if (final.empty()) return path;
  // As the user would write it (the calls make it extended again), for the temporary names.
  return Utf8Text(WithoutExtendedPrefix(final));
}

// How a new file is made to vanish with a process that dies before it is put in place: marked
// to be deleted when its handle closes (Windows 10 1709 and later, NTFS), else pending deletion
// (every version, most file systems), else not at all.
enum class TVanishing : std::uint8_t { None, OnClose, Pending };

// FileDispositionInfoEx and its flags, which the SDK headers give only to newer targets.
constexpr auto kDispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD kDispositionDelete = 0x1, kDispositionOnClose = 0x8;
struct TDispositionFlags {
  DWORD flags;
};

TVanishing VanishWithTheProcess(HANDLE file) {
  TDispositionFlags onClose{kDispositionDelete | kDispositionOnClose};
  if (SetFileInformationByHandle(file, kDispositionInfoEx, &onClose, sizeof onClose)) return TVanishing::OnClose;
  FILE_DISPOSITION_INFO pending{TRUE};
  if (SetFileInformationByHandle(file, FileDispositionInfo, &pending, sizeof pending)) return TVanishing::Pending;
  return TVanishing::None;
}

// Takes the mark back, so that the file outlives its handle; false (GetLastError()) when the
// system refuses, and then the file still vanishes with its handle.
bool KeepAfterClose(HANDLE file, TVanishing how) {
  if (how == TVanishing::OnClose) {
    TDispositionFlags keep{kDispositionOnClose};
    return SetFileInformationByHandle(file, kDispositionInfoEx, &keep, sizeof keep) != 0;
  }
  if (how == TVanishing::Pending) {
    FILE_DISPOSITION_INFO keep{FALSE};
    return SetFileInformationByHandle(file, FileDispositionInfo, &keep, sizeof keep) != 0;
  }
  return true;
}

bool IsRegularFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Flushes a file under its name, and with it (NTFS) the journal of the renames that gave it the
// name, which ReplaceFileW does not write through. Where the file cannot be opened for it (another
// program holds it just now), the renames reach the disk as the system writes them.
void FlushUnderItsName(const std::string& path) {
  const HANDLE file =
      CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  FlushFileBuffers(file);
  CloseHandle(file);
}

// The attributes a new file takes from the file it replaces; none when there is none.
DWORD KeptAttributesOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 0;
  return attributes & kKeptAttributes;
}

}  // namespace

TReplaceRefusalStep AfterReplaceRefusal(unsigned long error) {
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) return TReplaceRefusalStep::PutBack;
  if (HeldByAnotherProgram(error, TNameState::ReadOnlyOrFolder)) return TReplaceRefusalStep::Stop;
  return TReplaceRefusalStep::Rename;
}

struct TReplacementFile::TImpl {
  std::string target;      // as the caller named it, for messages
  std::string modeSource;  // the file whose attributes the new file takes; empty: the replaced one
  std::string file;        // the file replaced (links resolved)
  std::string tempName;    // the new file's own name, while it has one
  std::unique_ptr<TFileStream> stream;
  HANDLE handle = INVALID_HANDLE_VALUE;  // the new file, owned by stream
  TVanishing vanishing = TVanishing::None;
  std::unique_ptr<TPendingSecondNames> secondNames;
  bool flushed = false;
  bool done = false;

  ~TImpl() {
    stream.reset();  // a file that still vanishes goes here
    if (!done && !tempName.empty() && vanishing == TVanishing::None) {
      FileStep("remove");
      Remove(tempName);
    }
  }

  void Create() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      const std::string candidate = UniqueTempName(file);
      FileStep("create");
      // Shared for reading and renaming only: no other writer, and the file can be moved
      // over its target while it is open.
      const std::wstring name = SystemPath(candidate);
      WhileBusy(candidate, [&] {
        handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                             nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        return handle != INVALID_HANDLE_VALUE;
      });
      if (handle != INVALID_HANDLE_VALUE) {
        tempName = candidate;
        vanishing = VanishWithTheProcess(handle);
        stream = std::make_unique<TFileStream>(TOpenedFile{reinterpret_cast<std::intptr_t>(handle)}, target);
        return;
      }
      const DWORD error = GetLastError();
      if (!NameTaken(error)) RaiseCreateError(target, error);
    }
    RaiseCreateError(target, ERROR_FILE_EXISTS);
  }

  void TakeAttributes() {
    const DWORD kept = KeptAttributesOf(modeSource.empty() ? file : modeSource);
    if (kept == 0) return;
    FILE_BASIC_INFO basic{};  // times of 0 stay as they are
    basic.FileAttributes = kept;
    SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic);
  }

  void Prepare() {
    if (done) throw EInOutError("The new version of \"" + target + "\" has already been put in place");
    Flush();
  }

  void Flush() {
    if (flushed) return;
    FileStep("flush");
    stream->Flush();
    flushed = true;
  }

  // The new file made to outlive its handle and given its attributes, just before it takes the
  // target's name; 0, or the system's error (the file then still vanishes with its handle).
  DWORD MakeLasting() {
    if (!KeepAfterClose(handle, vanishing)) return GetLastError();
    vanishing = TVanishing::None;
    TakeAttributes();
    return 0;
  }

  // Puts the new file in place of the target: 0, or the system's error with both names as
  // they were (the new file still under its own, which the destructor removes).
  DWORD Replace() {
    if (const DWORD error = MakeLasting()) return error;
    if (!IsRegularFile(file)) return Move(tempName, file, true) ? 0 : GetLastError();
    // ReplaceFileW opens the new file without sharing: this handle goes first.
    stream.reset();
    const std::string kept = UniqueReplacedName(file);
    const std::wstring replaced = SystemPath(file), replacement = SystemPath(tempName), backup = SystemPath(kept);
    const bool replacedBySystem = WhileBusy(file, [&] {
      return ReplaceFileW(replaced.c_str(), replacement.c_str(), backup.c_str(),
                          REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr) != 0;
    });
    if (replacedBySystem) {
      FlushUnderItsName(file);
      FileStep("remove");
      Remove(kept);  // one that stays is removed by the next run that holds the folder
      return 0;
    }
    const DWORD error = GetLastError();
    switch (AfterReplaceRefusal(error)) {
      case TReplaceRefusalStep::Rename: return Move(tempName, file, true) ? 0 : GetLastError();
      case TReplaceRefusalStep::Stop: return error;
      case TReplaceRefusalStep::PutBack: break;
    }
    // The target's name is empty: the new file takes it after all, else the old one comes back.
    FileStep("rename");
    if (Move(tempName, file, false)) {
      FileStep("remove");
      Remove(kept);
      return 0;
    }
    const DWORD moveError = GetLastError();
    FileStep("rename");
    if (Move(kept, file, false)) return moveError;
    // The next run that holds the folder puts it back (RemoveLeftoverTempFiles).
    throw EFCreateError("Cannot create file \"" + target + "\". " + SystemErrorText(moveError) +
                        " Its earlier version is kept as \"" + kept + "\"." + secondNames->Undo());
  }

  // The commit failed with error: the second names made for it go again, and the error says so.
  [[noreturn]] void Fail(DWORD error) {
    const std::string undone = secondNames->Undo();
    if (error == ERROR_ACCESS_DENIED && IsReadOnlyFile(file))
      throw EFCreateError("Cannot replace file \"" + target + "\": it is read-only." + undone);
    throw EFCreateError("Cannot create file \"" + target + "\". " + SystemErrorText(error) + undone);
  }

  void Finish() {
    done = true;
    tempName.clear();
    stream.reset();
    secondNames->Keep();
  }
};

TReplacementFile::TReplacementFile(const std::string& target, const std::string& modeSource)
    : impl_(std::make_unique<TImpl>()) {
  impl_->target = target;
  impl_->modeSource = modeSource;
  impl_->file = ResolveLinks(target);
  // The system refuses to replace a read-only file; it is asked here, before the whole map is
  // written for nothing. (Wine would move it.)
  if (IsReadOnlyFile(impl_->file)) RaiseReadOnlyError(target);
  impl_->secondNames = std::make_unique<TPendingSecondNames>(impl_->file);
  impl_->Create();
}

TReplacementFile::~TReplacementFile() = default;

TFileStream& TReplacementFile::Stream() { return *impl_->stream; }

void TReplacementFile::Flush() { impl_->Flush(); }

// Nothing to start ahead on Windows (see TFileStream::StartFlush); Flush or Commit flushes.
void TReplacementFile::StartFlush() {}

void TReplacementFile::Commit() {
  TImpl& f = *impl_;
  f.Prepare();
  const DWORD fault = FileStep("replace");
  const DWORD error = fault != 0 ? fault : f.Replace();
  if (error != 0) f.Fail(error);
  f.Finish();
}

bool TReplacementFile::CommitIfAbsent() {
  TImpl& f = *impl_;
  f.Prepare();
  const DWORD fault = FileStep("replace");
  DWORD error = fault != 0 ? fault : f.MakeLasting();
  if (error == 0) {
    if (Move(f.tempName, f.file, false)) {
      f.Finish();
      return true;
    }
    error = GetLastError();
  }
  if (NameTaken(error)) return false;
  f.Fail(error);
}

namespace {

[[noreturn]] void RaiseKeepError(const std::string& path, const std::string& secondName, DWORD error) {
  throw EInOutError("Cannot keep \"" + path + "\" as \"" + secondName + "\". " + SystemErrorText(error));
}

// The system's error when another program holds path so that it cannot be deleted or replaced
// now (after the retries); 0 when it can, or when something else is wrong, which the calls
// that follow will report.
DWORD HeldUndeletable(const std::string& path) {
  const std::wstring name = SystemPath(path);
  const bool free = WhileBusy(path, [&] {
    const HANDLE file = CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
  });
  const DWORD error = free ? 0 : GetLastError();
  return HeldByAnotherProgram(error, TNameState::ReadOnlyOrFolder) ? error : 0;
}

}  // namespace

TLinkRefusalStep AfterLinkRefusal(unsigned long error, bool replace) {
  if (NameTaken(error)) return replace ? TLinkRefusalStep::ReplaceExisting : TLinkRefusalStep::KeepExisting;
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return TLinkRefusalStep::Stop;
  return TLinkRefusalStep::Copy;
}

bool KeepUnderSecondName(const std::string& path, const std::string& secondName, bool replace) {
  const std::string source = ResolveLinks(path);
  // A second name made for a replacement that then fails goes again; a program that holds the
  // file without sharing its deletion would keep both from happening (a hard link ignores it,
  // the replace and the removal do not). Such a file is waited for, else it gets no name.
  if (TPendingSecondNames::Pending(source)) {
    if (const DWORD held = HeldUndeletable(source)) RaiseKeepError(path, secondName, held);
  }
  FileStep("link");
  if (Link(secondName, source)) {
    TPendingSecondNames::Made(source, secondName);
    return true;
  }
  DWORD error = GetLastError();
  switch (AfterLinkRefusal(error, replace)) {
    case TLinkRefusalStep::KeepExisting: return false;
    case TLinkRefusalStep::Stop: RaiseKeepError(path, secondName, error);
    case TLinkRefusalStep::Copy: {
      const bool existed = ::NameTaken(secondName);
      FileStep("copy");
      const bool made = CopyUnderSecondName(source, secondName, replace);
      if (made && !existed) TPendingSecondNames::Made(source, secondName);
      return made;
    }
    case TLinkRefusalStep::ReplaceExisting: break;
  }
  if (SameFileIdentity(source, secondName)) return true;  // a rename would leave the temporary name
  // A link under a name of its own first, then one rename over the earlier file: secondName
  // never holds part of a file.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string temp = UniqueTempName(secondName);
    FileStep("link");
    if (Link(temp, source)) {
      FileStep("rename");
      if (Move(temp, secondName, true)) return true;
      error = GetLastError();
      FileStep("remove");
      Remove(temp);
      RaiseKeepError(path, secondName, error);
    }
    error = GetLastError();
    if (NameTaken(error)) continue;
    if (AfterLinkRefusal(error, true) != TLinkRefusalStep::Copy) RaiseKeepError(path, secondName, error);
    FileStep("copy");
    return CopyUnderSecondName(source, secondName, true);
  }
  RaiseKeepError(path, secondName, ERROR_FILE_EXISTS);
}
