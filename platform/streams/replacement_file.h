#pragma once
// Safe replacement of a file: the new version is written to a temporary file of this writer
// alone in the same folder, and takes the file's name in one atomic rename only once it is
// complete and on the disk; then the folder is flushed. A name that held a file is never empty,
// and no two writers ever share a temporary file.
//
// A target that is a symbolic link stays a link: the file it points to is replaced, in that
// file's own folder. A replaced file keeps its permission bits, and its owner and group where
// the process may set them.

#include <cstdint>
#include <memory>
#include <string>

class TFileStream;

class TReplacementFile {
 public:
  // Opens the new file in the folder of the file that target stands for: where the system
  // allows, a file without a name (nothing of it can outlive the process); elsewhere under a
  // new name target + "." + 6 letters or digits + ".tmp" (see temp_names.h), which on Windows
  // the system deletes if the process dies before the commit, where the file system allows
  // that. modeSource, when
  // given, is the file whose mode, owner and group the new file takes instead of the target's.
  // Raises EFCreateError naming target with the system's reason.
  explicit TReplacementFile(const std::string& target, const std::string& modeSource = {});
  // Without a commit nothing of the new file stays.
  ~TReplacementFile();
  TReplacementFile(const TReplacementFile&) = delete;
  TReplacementFile& operator=(const TReplacementFile&) = delete;

  // The new file. Its messages name the target.
  TFileStream& Stream();
  // Forces the written bytes to the disk; raises EWriteError naming the target.
  void Flush();
  // Has the system begin writing the bytes written so far to the disk without waiting for it,
  // so that the flush of Flush or Commit overlaps with other work.
  void StartFlush();
  // Flushes (unless done), moves the new file over the target in one rename and flushes the
  // folder (on Windows through the system's replace, which keeps what Windows keeps with the
  // old file). Raises EFCreateError naming the target when the rename is refused (the target is
  // a folder, another program holds it); the target then stays as it was, nothing of the new
  // file stays, and the second names made for the target during this replacement are removed
  // again, which the error says.
  void Commit();
  // As Commit where no file has the target's name yet; where one has, it stays, nothing of the
  // new file stays, and the result is false.
  bool CommitIfAbsent();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

// Gives the file that path stands for (links followed) the name secondName as well, without
// ever leaving either name empty: by a hard link, or, where the system refuses the link for any
// reason but the name being taken (another volume, a file system without hard links, a synced
// folder or a server that refuses them, too many links, access), by a whole copy flushed to the
// disk before it takes the name. An existing secondName stays (result false) unless replace is
// set; then it is replaced in one rename. The folder is flushed afterwards. Raises EInOutError
// naming both files with the system's reason when neither a link nor a copy can be made. A
// name newly made while a replacement of path's file is under way belongs to that replacement:
// it goes again when the replacement fails (pending_second_names.h).
bool KeepUnderSecondName(const std::string& path, const std::string& secondName, bool replace);

// What a hard link refused for a second name leads to: the name is taken (kept, or replaced
// when asked), the file to keep is gone (nothing to copy: stop with the error), or anything
// else (a copy instead).
enum class TLinkRefusalStep : std::uint8_t { KeepExisting, ReplaceExisting, Copy, Stop };
// error is the system's number for the refusal (errno on POSIX, GetLastError() on Windows).
TLinkRefusalStep AfterLinkRefusal(unsigned long error, bool replace);

// Windows: what a refused ReplaceFileW (the system's own replace, which keeps the old file's
// permissions and streams) leads to. The target's name left empty
// (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: the old file is under the backup name, the new one under
// its own): the new file goes under the target's name, else the old one back (PutBack). A file
// that another program holds, after the retries: a rename would meet it too, so the error
// stands (Stop). Anything else leaves both files under their own names (a file system or
// server that refuses the call, a target gone meanwhile): the plain rename instead (Rename).
enum class TReplaceRefusalStep : std::uint8_t { PutBack, Stop, Rename };
TReplaceRefusalStep AfterReplaceRefusal(unsigned long error);

// The whole file source copied under secondName through a replacement file (written, flushed,
// renamed into place): secondName never holds part of a file. Without replace an existing
// secondName stays and the result is false. Raises EInOutError naming both files with the
// system's reason.
bool CopyUnderSecondName(const std::string& source, const std::string& secondName, bool replace);
