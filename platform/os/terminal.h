#pragma once
// The program's standard output and error as the command-line tools see them: whether a
// person watches them on a terminal, how wide that terminal is, and a way to write bytes that
// no text conversion touches.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

enum class TStandardStream : std::uint8_t { Output, Error };

// True when the stream is a terminal (not a pipe, a file or /dev/null).
bool IsTerminal(TStandardStream stream);

// Columns of the terminal on the stream: the system's window size, else the COLUMNS variable,
// else 80. Asked anew each time, so a resized window is followed.
int TerminalColumns(TStandardStream stream);

// The COLUMNS variable as a positive whole number, or 0 when it is unset or not one; where
// the system tells no width.
int ColumnsVariable();

// Writes bytes to standard output as they are (no line-end conversion) and flushes them.
// Raises EWriteError with the system's reason when they cannot all be written.
void WriteStandardOutput(const void* bytes, std::int64_t count);

// The stream that text for the user goes to, UTF-8 in. On POSIX std::cout or std::cerr. On a
// Windows console one that writes UTF-16 (WriteConsoleW), so that every character shows
// whatever the console's code page, and that does "\r" and "\033[K" with the console's own
// calls (ConsoleSteps), leaving the console's mode as it was; to a pipe or a file std::cout or
// std::cerr, whose UTF-8 bytes go out as they are.
std::ostream& TextStream(TStandardStream stream);

// What text written to a Windows console comes to: the console's own calls, never escape codes
// (a console may take the virtual-terminal flag and then show the codes all the same, as Wine's
// does). Text is written as it stands; "\r" returns to the start of the cursor's line and
// "\033[K" clears from the cursor to the line's end, as on a terminal.
struct TConsoleStep {
  enum class TKind : std::uint8_t { Text, LineStart, ClearToLineEnd };
  TKind kind = TKind::Text;
  std::string_view text;  // of a Text step
  bool operator==(const TConsoleStep&) const = default;
};

// The steps of text, and in used how many of its bytes they take: a character or a "\033[K"
// cut off at the end waits for the text that follows, unless all is asked for.
std::vector<TConsoleStep> ConsoleSteps(std::string_view text, bool all, std::size_t& used);

// How many bytes from the start of text form whole UTF-8 characters: a character cut off at
// the end is left for the next piece of text. Bytes that no character can start with count as
// whole (they show as U+FFFD).
std::size_t WholeUtf8Length(std::string_view text);
