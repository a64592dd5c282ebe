// Safe replacement on Windows. The new file is created under a unique ".tmp" name beside the
// file it replaces (CREATE_NEW, so no two writers share one), written, flushed, given the
// replaced file's attributes, and moved over the target with MoveFileExW(MOVEFILE_REPLACE_EXISTING
// | MOVEFILE_WRITE_THROUGH): one rename, done on the disk before the call returns. (ReplaceFileW is
// not used: where it fails half-way it may leave the target's name empty.) Second names are hard
// links (CreateHardLinkW), or whole copies under a name of their own renamed into place where
// the file system has no hard links. Windows has no file without a name: a killed run leaves
// its ".tmp" file, which the next run holding the folder removes.

#include "platform/streams/replacement_file.h"

#include "platform/os/exceptions.h"
#include "platform/streams/file_steps.h"
#include "platform/streams/file_stream.h"
#include "platform/os/file_system.h"
#include "platform/streams/temp_names.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"

namespace {

// Attempts at a unique name before giving up: with 62^6 names a clash is already rare.
constexpr int kNameAttempts = 100;
// Attributes that a replacement takes over from the file it replaces.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

[[noreturn]] void RaiseCreateError(const std::string& target, DWORD error) {
  throw EFCreateError("Cannot create file \"" + target + "\". " + SystemErrorText(error));
}

bool Move(const std::string& from, const std::string& to, bool replace) {
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  return MoveFileExW(WideText(from).c_str(), WideText(to).c_str(), flags) != 0;
}

bool NameTaken(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS; }

// The full name without the "\\?\" prefix that the system gives final paths.
std::string PlainPath(std::wstring path) {
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return Utf8Text(L"\\\\" + path.substr(8));
  if (path.rfind(L"\\\\?\\", 0) == 0) return Utf8Text(path.substr(4));
  return Utf8Text(path);
}

// The file a path stands for: the path itself, or the file at the end of its links. A link
// whose file is missing stands for itself (the system offers no way to make its file).
std::string ResolveLinks(const std::string& path) {
  const std::wstring name = WideText(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  const HANDLE file = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;
  std::wstring final(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  if (length >= final.size()) {
    final.resize(length + 1);
    length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  }
  CloseHandle(file);
  if (length == 0 || length >= final.size()) return path;
  final.resize(length);
  return PlainPath(final);
}

// The attributes a new file takes from the file it replaces; none when there is none.
DWORD KeptAttributesOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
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
      DeleteFileW(WideText(tempName).c_str());
    }
  }

  void Create() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      const std::string candidate = UniqueTempName(file);
      FileStep("create");
      // Shared for reading and renaming only: no other writer, and the file can be moved
      // over its target while it is open.
      handle = CreateFileW(WideText(candidate).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                        nullptr);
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
  // The system refuses to move a file over a read-only one (ERROR_ACCESS_DENIED); it is asked
  // here, before the whole map is written for nothing. (Wine would move it.)
  const DWORD attributes = GetFileAttributesW(WideText(impl_->file).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    RaiseCreateError(target, ERROR_ACCESS_DENIED);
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
  if (!Move(f.tempName, f.file, true)) RaiseCreateError(f.target, GetLastError());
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

// Errors of CreateHardLinkW that mean "no hard link here" rather than "no": another volume,
// a file system without hard links (FAT, some network shares), too many links.
bool HardLinkUnavailable(DWORD error) {
  return error == ERROR_NOT_SAME_DEVICE || error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
         error == ERROR_TOO_MANY_LINKS;
}

bool SameFile(const std::string& a, const std::string& b) {
  const auto identify = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    const HANDLE file = CreateFileW(WideText(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return known;
  };
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  return identify(a, first) && identify(b, second) && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

// Gives source a second name through a new name of its own (a link or a whole copy), renamed
// into place: secondName never holds part of a file.
template <typename MakeName>
bool PlaceUnderSecondName(const std::string& path, const std::string& secondName, bool replace, MakeName make) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string temp = UniqueTempName(secondName);
    if (!make(temp)) {
      const DWORD error = GetLastError();
      if (NameTaken(error)) continue;
      FileStep("remove");
      DeleteFileW(WideText(temp).c_str());  // a copy that broke off
      RaiseKeepError(path, secondName, error);
    }
    FileStep("rename");
    if (Move(temp, secondName, replace)) return true;
    const DWORD error = GetLastError();
    FileStep("remove");
    DeleteFileW(WideText(temp).c_str());
    if (NameTaken(error) && !replace) return false;
    RaiseKeepError(path, secondName, error);
  }
  RaiseKeepError(path, secondName, ERROR_FILE_EXISTS);
}

}  // namespace

bool KeepUnderSecondName(const std::string& path, const std::string& secondName, bool replace) {
  const std::string source = ResolveLinks(path);
  const std::wstring wideSource = WideText(source);
  FileStep("link");
  if (CreateHardLinkW(WideText(secondName).c_str(), wideSource.c_str(), nullptr)) return true;
  const DWORD error = GetLastError();
  if (NameTaken(error) && !replace) return false;
  if (NameTaken(error) && SameFile(source, secondName)) return true;  // a rename would leave the temporary name
  if (NameTaken(error)) {
    return PlaceUnderSecondName(path, secondName, true, [&](const std::string& temp) {
      FileStep("link");
      if (CreateHardLinkW(WideText(temp).c_str(), wideSource.c_str(), nullptr)) return true;
      if (!HardLinkUnavailable(GetLastError())) return false;
      FileStep("copy");
      return CopyFileW(wideSource.c_str(), WideText(temp).c_str(), TRUE) != 0;
    });
  }
  if (!HardLinkUnavailable(error)) RaiseKeepError(path, secondName, error);
  return PlaceUnderSecondName(path, secondName, replace, [&](const std::string& temp) {
    FileStep("copy");
    return CopyFileW(wideSource.c_str(), WideText(temp).c_str(), TRUE) != 0;
  });
}
