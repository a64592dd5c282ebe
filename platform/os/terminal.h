#pragma once
// The program's standard output and error as the command-line tools see them: whether a
// person watches them on a terminal, how wide that terminal is, and a way to write bytes that
// no text conversion touches.

#include <cstdint>
#include <string>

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
