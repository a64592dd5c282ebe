#pragma once
// A console of its own: Windows gives a command-line program that no terminal, script or pipe
// started (a double-click in Explorer, the Run box, "start") a console window made for it
// alone, which closes the moment the program ends. Such a program asks before it changes
// files and waits for a key before it ends, so that what it says can be read. A terminal's
// program is never in one (on POSIX there is no such thing).

#include <optional>
#include <string>

// True when the program runs in a console of its own.
bool StartedInOwnConsole();

// The decision behind it, from what the system tells: the number of processes attached to
// the console (GetConsoleProcessList; 0 with no console at all), and whether standard input
// and standard output are that console. Alone in its console, with both of them on it.
bool IsOwnConsole(int consoleProcesses, bool inputIsConsole, bool outputIsConsole);

// A line typed at standard input, as UTF-8 without its line end; nothing at the input's end.
std::optional<std::string> ReadInputLine();

// Returns once a key is pressed on the console (or at once where there is none to wait on).
void WaitForKeyPress();
