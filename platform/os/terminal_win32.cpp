// Standard streams on Windows: a console or not (GetConsoleMode), the console window's width
// (GetConsoleScreenBufferInfo), WriteFile on the standard handle, and text to a console as
// UTF-16 through WriteConsoleW.

#include <algorithm>
#include <iostream>
#include <streambuf>

#include "platform/os/exceptions.h"
#include "platform/os/terminal.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"

namespace {

constexpr int kDefaultColumns = 80;

HANDLE Handle(TStandardStream stream) {
  return GetStdHandle(stream == TStandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

constexpr std::size_t kBufferLimit = 4096;

// Text to a console: UTF-8 in, UTF-16 out, whole characters at a time. Written at each flush
// and line end. "\r" and "\033[K" are done with the console's own calls (ConsoleSteps); the
// console's mode is never changed, so there is nothing to put back when the program ends.
class TConsoleBuffer : public std::streambuf {
 public:
  explicit TConsoleBuffer(HANDLE console) : console_(console) {}
  ~TConsoleBuffer() override { Emit(true); }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char character = traits_type::to_char_type(c);
    xsputn(&character, 1);
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    if (pending_.size() >= kBufferLimit ||
        std::string_view(text, static_cast<std::size_t>(count)).find('\n') != std::string_view::npos)
      Emit(false);
    return count;
  }
  int sync() override {
    Emit(false);
    return 0;
  }

 private:
  // Writes what is whole of the pending text; all of it at the end.
  void Emit(bool all) {
    std::size_t used = 0;
    for (const TConsoleStep& step : ConsoleSteps(pending_, all, used)) {
      switch (step.kind) {
        case TConsoleStep::TKind::Text: Write(step.text); break;
        case TConsoleStep::TKind::LineStart: ToLineStart(); break;
        case TConsoleStep::TKind::ClearToLineEnd: ClearToLineEnd(); break;
      }
    }
    pending_.erase(0, used);
  }

  void Write(std::string_view text) {
    std::wstring wide = WideText(text);
    const wchar_t* next = wide.c_str();
    for (std::size_t left = wide.size(); left > 0;) {
      DWORD written = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(left, 1 << 14));
      if (!WriteConsoleW(console_, next, want, &written, nullptr) || written == 0) return;  // nothing to tell it to
      next += written;
      left -= written;
    }
  }

  void ToLineStart() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console_, &info)) return;
    SetConsoleCursorPosition(console_, COORD{0, info.dwCursorPosition.Y});
  }

  void ClearToLineEnd() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console_, &info)) return;
    const DWORD count = static_cast<DWORD>(std::max(0, info.dwSize.X - info.dwCursorPosition.X));
    DWORD done = 0;
    FillConsoleOutputCharacterW(console_, L' ', count, info.dwCursorPosition, &done);
    FillConsoleOutputAttribute(console_, info.wAttributes, count, info.dwCursorPosition, &done);
  }

  HANDLE console_;
  std::string pending_;
};

}  // namespace

std::ostream& TextStream(TStandardStream stream) {
  const bool output = stream == TStandardStream::Output;
  std::ostream& standard = output ? std::cout : std::cerr;
  if (!IsTerminal(stream)) return standard;
  // Made once, kept to the end of the process (their last text is written when it ends).
  static TConsoleBuffer outputBuffer(Handle(TStandardStream::Output));
  static TConsoleBuffer errorBuffer(Handle(TStandardStream::Error));
  static std::ostream outputStream(&outputBuffer);
  static std::ostream errorStream(&errorBuffer);
  if (!output) errorStream.setf(std::ios::unitbuf);
  return output ? outputStream : errorStream;
}

bool IsTerminal(TStandardStream stream) {
  DWORD mode = 0;
  return GetConsoleMode(Handle(stream), &mode) != 0;
}

int TerminalColumns(TStandardStream stream) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(Handle(stream), &info)) {
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (columns > 0) return columns;
  }
  const int columns = ColumnsVariable();
  return columns > 0 ? columns : kDefaultColumns;
}

void WriteStandardOutput(const void* bytes, std::int64_t count) {
  const HANDLE output = Handle(TStandardStream::Output);
  const auto* next = static_cast<const char*>(bytes);
  while (count > 0) {
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::int64_t>(count, 1 << 30));
    if (!WriteFile(output, next, want, &put, nullptr)) put = 0;
    if (put == 0) {
      const DWORD error = GetLastError();
      throw EWriteError("Cannot write to standard output. " + SystemErrorText(error != 0 ? error : ERROR_WRITE_FAULT));
    }
    next += put;
    count -= put;
  }
}
