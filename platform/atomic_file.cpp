#include "platform/atomic_file.h"

#include <cstring>

#include "platform/exceptions.h"
#include "platform/file_stream.h"
#include "platform/replacement_file.h"

void SaveFileAtomically(const std::string& target, const std::function<void(TStream&)>& write,
                        const std::function<void(TStream& written)>& beforeReplace) {
  TReplacementFile file(target);
  TFileStream& stream = file.Stream();
  try {
    write(stream);
    file.Flush();
  } catch (const EWriteError&) {
    // A short write says only that it came up short; the system's reason (a full disk) is clearer.
    if (stream.LastError() == 0) throw;
    throw EWriteError("Cannot write file \"" + target + "\". " + std::strerror(stream.LastError()));
  }
  if (beforeReplace) beforeReplace(stream);
  file.Commit();
}
