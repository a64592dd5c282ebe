// What safe replacement shares on every system: the copy that stands in for a hard link.

#include "platform/streams/replacement_file.h"

#include <vector>

#include "platform/os/exceptions.h"
#include "platform/streams/file_stream.h"

namespace {

constexpr std::int64_t kCopyBlock = 1 << 20;

}  // namespace

bool CopyUnderSecondName(const std::string& source, const std::string& secondName, bool replace) {
  try {
    TReplacementFile copy(secondName, source);
    TFileStream in(source, fmOpenRead | fmShareDenyWrite);
    std::vector<std::uint8_t> block(static_cast<std::size_t>(kCopyBlock));
    for (;;) {
      const std::int64_t got = in.Read(block.data(), kCopyBlock);
      if (got < 0 || (got == 0 && in.LastError() != 0))
        throw EReadError("Cannot read file \"" + source + "\". " + in.LastErrorText());
      if (got == 0) break;
      if (copy.Stream().Write(block.data(), got) != got)
        throw EWriteError("Cannot write file \"" + secondName + "\". " + copy.Stream().LastErrorText());
    }
    copy.Flush();
    if (!replace) return copy.CommitIfAbsent();
    copy.Commit();
    return true;
  } catch (const Exception& error) {
    // The reason the copy failed, whichever of the two files it concerned, under both names.
    throw EInOutError("Cannot keep \"" + source + "\" as \"" + secondName + "\". " + error.Message());
  }
}
