#include "atomic_file.h"

#include <cerrno>
#include <cstring>

#include "exceptions.h"
#include "file_stream.h"
#include "file_system.h"

void SaveFileAtomically(const std::string& target, const std::function<void(TStream&)>& write) {
  const std::string temp = target + TempFileSuffix;
  DeleteFile(temp);  // a leftover of an earlier broken write
  try {
    {
      TFileStream stream(temp, fmCreate);
      write(stream);
      stream.Flush();
    }
    if (!ReplaceFile(temp, target))
      throw EFCreateError("Cannot create file \"" + target + "\". " + std::strerror(errno));
  } catch (...) {
    DeleteFile(temp);
    throw;
  }
}
