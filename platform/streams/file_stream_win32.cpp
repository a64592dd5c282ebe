// TFileStream on Windows: CreateFileW with share modes. A deny-write reader shares reading
// only (no writer, no rename or delete while it reads); a writer shares reading and renaming
// with plain readers but keeps deny-write readers and other writers out; a plain reader
// shares everything.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/os/busy_files.h"
#include "platform/os/exceptions.h"
#include "platform/os/extended_path.h"
#include "platform/os/system_error.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/streams/file_stream.h"

namespace {

// A read or write moves at most this much per system call.
constexpr std::int64_t kMaxTransfer = 1 << 30;

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd)); }

int FdOf(HANDLE handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)); }

}  // namespace

TFileStream::TFileStream(const std::string& fileName, std::uint16_t mode) : fileName_(fileName) {
  const bool create = mode == fmCreate;
  DWORD access = GENERIC_READ;
  if (create || (mode & 0x3) == fmOpenReadWrite) {
    access = GENERIC_READ | GENERIC_WRITE;
  } else if ((mode & 0x3) == fmOpenWrite) {
    access = GENERIC_WRITE;
  }
  const bool writer = (access & GENERIC_WRITE) != 0;
  const bool denyWrite = (mode & 0xF0) == fmShareDenyWrite;
  DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  if (writer) {
    share = FILE_SHARE_READ | FILE_SHARE_DELETE;
  } else if (denyWrite) {
    share = FILE_SHARE_READ;
  }
  // An existing file is opened and emptied rather than created anew, so that a hidden or
  // system file can be written too; the sharing check comes first, so a refused create
  // truncates nothing. Readers and writers alike wait a moment for a file that another program
  // holds (a map tool rewriting a map keeps deny-write readers out while it writes).
  const std::wstring name = SystemPath(fileName);
  HANDLE file = INVALID_HANDLE_VALUE;
  const auto open = [&] {
    file = CreateFileW(name.c_str(), access, share, nullptr, create ? OPEN_ALWAYS : OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    return file != INVALID_HANDLE_VALUE;
  };
  WhileBusy(fileName, open);
  DWORD error = GetLastError();
  if (file != INVALID_HANDLE_VALUE) {
    FILE_END_OF_FILE_INFO end{};
    if (!create || SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end)) {
      fd_ = FdOf(file);
      return;
    }
    error = GetLastError();
    CloseHandle(file);
  }
  const std::string message = "\"" + fileName + "\". " + SystemErrorText(error);
  if (create) throw EFCreateError("Cannot create file " + message);
  throw EFOpenError("Cannot open file " + message);
}

TFileStream::TFileStream(TOpenedFile file, const std::string& fileName)
    : fileName_(fileName), fd_(static_cast<int>(file.handle)) {}

TFileStream::~TFileStream() {
  if (fd_ != -1) CloseHandle(HandleOf(fd_));
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
  std::int64_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < count) {
    const DWORD want = static_cast<DWORD>(std::min(count - done, kMaxTransfer));
    DWORD got = 0;
    if (!ReadFile(HandleOf(fd_), out + done, want, &got, nullptr)) {
      lastError_ = static_cast<int>(GetLastError());
      break;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
  std::int64_t done = 0;
  const auto* in = static_cast<const char*>(buffer);
  while (done < count) {
    const DWORD want = static_cast<DWORD>(std::min(count - done, kMaxTransfer));
    DWORD put = 0;
    if (!WriteFile(HandleOf(fd_), in + done, want, &put, nullptr)) {
      lastError_ = static_cast<int>(GetLastError());
      break;
    }
    if (put == 0) break;
    done += put;
  }
  return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const DWORD method = origin == TSeekOrigin::soBeginning ? FILE_BEGIN
                       : origin == TSeekOrigin::soCurrent ? FILE_CURRENT
                                                          : FILE_END;
  LARGE_INTEGER distance{}, result{};
  distance.QuadPart = offset;
  if (!SetFilePointerEx(HandleOf(fd_), distance, &result, method))
    throw EStreamError("Cannot seek in \"" + fileName_ + "\". " + SystemErrorText(GetLastError()));
  return result.QuadPart;
}

void TFileStream::SetSize(std::int64_t newSize) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = newSize;
  if (newSize < 0 || !SetFileInformationByHandle(HandleOf(fd_), FileEndOfFileInfo, &end, sizeof end))
    throw EStreamError("Cannot set the size of \"" + fileName_ + "\". " +
                       SystemErrorText(newSize < 0 ? ERROR_NEGATIVE_SEEK : GetLastError()));
  if (GetPosition() > newSize) SetPosition(newSize);
}

std::int64_t TFileStream::GetSize() {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(HandleOf(fd_), &size)) return TStream::GetSize();
  return size.QuadPart;
}

std::string TFileStream::LastErrorText() const { return SystemErrorText(static_cast<DWORD>(lastError_)); }

void TFileStream::Flush() {
  if (FlushFileBuffers(HandleOf(fd_))) return;
  const DWORD error = GetLastError();
  if (error == ERROR_INVALID_FUNCTION) return;  // devices that keep nothing
  lastError_ = static_cast<int>(error);
  throw EWriteError("Cannot write \"" + fileName_ + "\". " + SystemErrorText(error));
}

// Windows has no call that only starts a flush; FlushFileBuffers at Flush does it all.
void TFileStream::StartFlush() {}

// Between two open handles Windows copies nothing by itself, so the bytes pass through a buffer.
std::int64_t TFileStream::CopyFromFile(TFileStream& source, std::int64_t count) {
  constexpr std::int64_t kBlock = 1 << 20;
  std::vector<std::uint8_t> block(static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, kBlock)));
  std::int64_t done = 0;
  while (done < count) {
    const std::int64_t got = source.Read(block.data(), std::min(count - done, kBlock));
    if (got <= 0) break;
    const std::int64_t put = Write(block.data(), got);
    done += put;
    if (put < got) break;
  }
  return done;
}
