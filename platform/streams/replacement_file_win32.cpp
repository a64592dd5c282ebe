// Safe replacement on Windows. The new file is created under a unique ".tmp" name beside the
// file it replaces (CREATE_NEW, so no two writers share one), written, flushed, given the
// replaced file's attributes, and moved over the target with MoveFileExW(MOVEFILE_REPLACE_EXISTING
// | MOVEFILE_WRITE_THROUGH): one rename, done on the disk before the call returns. (ReplaceFileW is
// not used: where it fails half-way it may leave the target's name empty.) Second names are hard
// links (CreateHardLinkW), or flushed whole copies renamed into place wherever a link is refused
// (FAT, OneDrive folders, some servers). A file that another program holds for a moment (an
// antivirus scanner, the search indexer, a sync client) is tried again for about two seconds
// (busy_files.h). Windows has no file without a name: a killed run leaves its ".tmp" file,
// which the next run holding the folder removes.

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

// The attributes a new file takes from the file it replaces; none when there is none.
DWORD KeptAttributesOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 0;
  return attributes & kKeptAttributes;
}

}  // namespace

struct TReplacementFile::TImpl {
  std::string target;      // as the caller named it, for messages
  std::string modeSource;  // the file whose attributes the new file takes; empty: the replaced one
  std::string file;        // the file replaced (links resolved)
  std::string tempName;    // the new file's own name, while it has one
  std::unique_ptr<TFileStream> stream;
  HANDLE handle = INVALID_HANDLE_VALUE;  // the new file, owned by stream
  bool flushed = false;
  bool done = false;

  ~TImpl() {
    stream.reset();
    if (!done && !tempName.empty()) {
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
    TakeAttributes();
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
  }
};

TReplacementFile::TReplacementFile(const std::string& target, const std::string& modeSource)
    : impl_(std::make_unique<TImpl>()) {
  impl_->target = target;
  impl_->modeSource = modeSource;
  impl_->file = ResolveLinks(target);
  // The system refuses to move a file over a read-only one; it is asked here, before the whole
  // map is written for nothing. (Wine would move it.)
  if (IsReadOnlyFile(impl_->file)) RaiseReadOnlyError(target);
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
  FileStep("rename");
  if (!Move(f.tempName, f.file, true)) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED && IsReadOnlyFile(f.file)) RaiseReadOnlyError(f.target);
    RaiseCreateError(f.target, error);
  }
  f.Finish();
}

bool TReplacementFile::CommitIfAbsent() {
  TImpl& f = *impl_;
  f.Prepare();
  FileStep("rename");
  if (Move(f.tempName, f.file, false)) {
    f.Finish();
    return true;
  }
  const DWORD error = GetLastError();
  if (NameTaken(error)) return false;
  RaiseCreateError(f.target, error);
}

namespace {

[[noreturn]] void RaiseKeepError(const std::string& path, const std::string& secondName, DWORD error) {
  throw EInOutError("Cannot keep \"" + path + "\" as \"" + secondName + "\". " + SystemErrorText(error));
}

}  // namespace

TLinkRefusalStep AfterLinkRefusal(unsigned long error, bool replace) {
  if (NameTaken(error)) return replace ? TLinkRefusalStep::ReplaceExisting : TLinkRefusalStep::KeepExisting;
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return TLinkRefusalStep::Stop;
  return TLinkRefusalStep::Copy;
}

bool KeepUnderSecondName(const std::string& path, const std::string& secondName, bool replace) {
  const std::string source = ResolveLinks(path);
  FileStep("link");
  if (Link(secondName, source)) return true;
  DWORD error = GetLastError();
  switch (AfterLinkRefusal(error, replace)) {
    case TLinkRefusalStep::KeepExisting: return false;
    case TLinkRefusalStep::Stop: RaiseKeepError(path, secondName, error);
    case TLinkRefusalStep::Copy: FileStep("copy"); return CopyUnderSecondName(source, secondName, replace);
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
