#include "atomic_file.h"

#include <cerrno>
#include <cstring>

#include "exceptions.h"
#include "file_stream.h"
#include "file_system.h"

void WriteFileToDisk(const std::string& name, const std::function<void(TStream&)>& write) {
  try {
    TFileStream stream(name, fmCreate);
    try {
      write(stream);
      stream.Flush();
    } catch (const EWriteError&) {
      // A short write says only that it came up short; the system's reason (a full disk) is clearer.
      if (stream.LastError() == 0) throw;
      throw EWriteError("Cannot write file \"" + name + "\". " + std::strerror(stream.LastError()));
    }
  } catch (...) {
    DeleteFile(name);
    throw;
  }
}

void SaveFileAtomically(const std::string& target, const std::function<void(TStream&)>& write,
                        const std::function<void()>& beforeReplace) {
  const std::string temp = target + TempFileSuffix;
  DeleteFile(temp);  // a leftover of an earlier broken write
  WriteFileToDisk(temp, write);
  try {
    if (beforeReplace) beforeReplace();
  } catch (...) {
    DeleteFile(temp);
    throw;
  }
  if (!ReplaceFile(temp, target)) {
    const int error = errno;
    DeleteFile(temp);
    throw EFCreateError("Cannot create file \"" + target + "\". " + std::strerror(error));
  }
}
