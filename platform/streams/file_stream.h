#pragma once
// TFileStream: a stream over an open file.
// Modes: fmOpenRead (optionally with fmShareDenyWrite), fmOpenWrite, fmOpenReadWrite,
// and fmCreate (create or truncate). A deny-write reader keeps every writer out, and a
// writer keeps out deny-write readers and other writers, so our own programs never write a
// file that another of them is reading. On POSIX these are advisory flock() locks (a shared
// one for a deny-write reader, an exclusive one for a writer); on Windows the share modes of
// CreateFileW, which bind every program.

#include <cstdint>
#include <string>

#include "platform/streams/stream.h"

enum : std::uint16_t {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmShareDenyWrite = 0x0020,
  fmCreate = 0xFF00,
};

// A file that the system has opened already (a descriptor on POSIX, a handle on Windows).
struct TOpenedFile {
  std::intptr_t handle;
};

class TFileStream : public TStream {
 public:
  // Raises EFOpenError (open modes) or EFCreateError (fmCreate) with the path and the system's reason.
  TFileStream(const std::string& fileName, std::uint16_t mode);
  // Takes over an opened file (closed with the stream); fileName is the name its messages give.
  TFileStream(TOpenedFile file, const std::string& fileName);
  ~TFileStream() override;

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t newSize) override;
  std::int64_t GetSize() override;

  // Forces written data to the disk; raises EWriteError when the system reports a failure.
  void Flush();
  // Has the system begin writing the written data to the disk, and returns without waiting, so
  // that a later Flush finds it done or under way. A hint: failures show at Flush.
  void StartFlush();
  // Copies count bytes from source's position to this stream's position without passing them
  // through the program where the system can (the file system may then share the blocks
  // instead of copying them), through a buffer elsewhere. Both positions advance. Returns the
  // bytes copied: fewer than count when source ends first or a write fails (then LastError
  // tells why).
  std::int64_t CopyFromFile(TFileStream& source, std::int64_t count);
  const std::string& FileName() const { return fileName_; }
  // The system's error number of the last read, write or flush that failed (0: none), so that
  // a short transfer can be reported with its cause (a full disk, an I/O error).
  int LastError() const { return lastError_; }
  // The system's text for LastError() ("No space left on device", ...).
  std::string LastErrorText() const;

 private:
  std::string fileName_;
  // The open file: a descriptor on POSIX; on Windows a handle, which the system keeps
  // within 32 bits (sign-extended), so that it fits here too.
  int fd_ = -1;
  int lastError_ = 0;
};
