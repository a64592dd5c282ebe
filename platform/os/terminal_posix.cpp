// Standard streams on POSIX: isatty, the TIOCGWINSZ window size, write(2).

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/os/exceptions.h"
#include "platform/os/terminal.h"

namespace {

constexpr int kDefaultColumns = 80;

int Descriptor(TStandardStream stream) { return stream == TStandardStream::Output ? STDOUT_FILENO : STDERR_FILENO; }

}  // namespace

std::ostream& TextStream(TStandardStream stream) { return stream == TStandardStream::Output ? std::cout : std::cerr; }

bool IsTerminal(TStandardStream stream) { return ::isatty(Descriptor(stream)) != 0; }

int TerminalColumns(TStandardStream stream) {
  struct winsize size {};
  if (::ioctl(Descriptor(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  const int columns = ColumnsVariable();
  return columns > 0 ? columns : kDefaultColumns;
}

void WriteStandardOutput(const void* bytes, std::int64_t count) {
  const auto* next = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, next, static_cast<std::size_t>(std::min<std::int64_t>(count, 1 << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      throw EWriteError(std::string("Cannot write to standard output. ") + std::strerror(n < 0 ? errno : EIO));
    next += n;
    count -= n;
  }
}
