#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/os/exceptions.h"
#include "platform/os/system_error.h"
#include "platform/streams/file_stream.h"

namespace {

std::string Reason(int error) { return SystemErrorText(static_cast<unsigned long>(error)); }

// A read or write moves at most this much per system call.
constexpr std::int64_t kMaxTransfer = 1 << 30;

}  // namespace

TFileStream::TFileStream(const std::string& fileName, std::uint16_t mode) : fileName_(fileName) {
  const bool create = mode == fmCreate;
  int flags = O_CLOEXEC;
  if (create) {
    flags |= O_WRONLY | O_CREAT;  // truncated after the lock is held
  } else {
    switch (mode & 0x3) {
      case fmOpenWrite: flags |= O_WRONLY; break;
      case fmOpenReadWrite: flags |= O_RDWR; break;
      default: flags |= O_RDONLY; break;
    }
  }
  // O_NONBLOCK keeps a named pipe from holding the open until a writer (or reader) comes: a pipe
  // where a map should be then reads as empty instead of hanging the program. It is cleared
  // again at once, so every later transfer blocks as usual.
  fd_ = ::open(fileName.c_str(), flags | O_NONBLOCK, 0666);
  int error = errno;
  if (fd_ >= 0) {
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
      error = EISDIR;
    } else if (::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0) {
      error = errno;
    } else {
      const bool writer = create || (mode & 0x3) != fmOpenRead;
      const bool denyWrite = (mode & 0xF0) == fmShareDenyWrite;
      const int lock = writer ? LOCK_EX : (denyWrite ? LOCK_SH : 0);
      if (lock != 0 && ::flock(fd_, lock | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? EBUSY : errno;
      } else if (create && ::ftruncate(fd_, 0) != 0) {
        error = errno;
      } else {
        return;
      }
    }
    ::close(fd_);
    fd_ = -1;
  }
  const std::string message = "\"" + fileName + "\". " + Reason(error);
  if (create) throw EFCreateError("Cannot create file " + message);
  throw EFOpenError("Cannot open file " + message);
}

TFileStream::TFileStream(TOpenedFile file, const std::string& fileName)
    : fileName_(fileName), fd_(static_cast<int>(file.handle)) {}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
  std::int64_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < count) {
    const std::int64_t want = std::min(count - done, kMaxTransfer);
    const ssize_t n = ::read(fd_, out + done, static_cast<std::size_t>(want));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) lastError_ = errno;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
  std::int64_t done = 0;
  const auto* in = static_cast<const char*>(buffer);
  while (done < count) {
    const std::int64_t want = std::min(count - done, kMaxTransfer);
    const ssize_t n = ::write(fd_, in + done, static_cast<std::size_t>(want));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) lastError_ = errno;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                     : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                        : SEEK_END;
  const off_t result = ::lseek(fd_, offset, whence);
  if (result < 0) throw EStreamError("Cannot seek in \"" + fileName_ + "\". " + Reason(errno));
  return result;
}

void TFileStream::SetSize(std::int64_t newSize) {
  if (newSize < 0 || ::ftruncate(fd_, newSize) != 0)
    throw EStreamError("Cannot set the size of \"" + fileName_ + "\". " + Reason(errno));
  if (GetPosition() > newSize) SetPosition(newSize);
}

std::int64_t TFileStream::GetSize() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return TStream::GetSize();
  return info.st_size;
}

std::string TFileStream::LastErrorText() const { return Reason(lastError_); }

void TFileStream::Flush() {
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
    lastError_ = errno;
    throw EWriteError("Cannot write \"" + fileName_ + "\". " + Reason(errno));
  }
}

void TFileStream::StartFlush() { (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE); }

namespace {

// Errors of copy_file_range that mean "not between these two files" rather than a failure.
bool CopyInSystemUnavailable(int error) {
  return error == EXDEV || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS || error == EBADF;
}

}  // namespace

std::int64_t TFileStream::CopyFromFile(TFileStream& source, std::int64_t count) {
  std::int64_t done = 0;
  while (done < count) {
    const std::int64_t want = std::min(count - done, kMaxTransfer);
    const ssize_t n = ::copy_file_range(source.fd_, nullptr, fd_, nullptr, static_cast<std::size_t>(want), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && CopyInSystemUnavailable(errno) && done == 0) break;  // copied through a buffer below
    if (n < 0) lastError_ = errno;
    if (n <= 0) return done;
    done += n;
  }
  if (done == count) return done;
  constexpr std::int64_t kBlock = 1 << 20;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min(count, kBlock)));
  while (done < count) {
    const std::int64_t got = source.Read(block.data(), std::min(count - done, kBlock));
    if (got <= 0) break;
    const std::int64_t put = Write(block.data(), got);
    done += put;
    if (put < got) break;
  }
  return done;
}
