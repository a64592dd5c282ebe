#pragma once
// The command-line arguments of a program, without its own name, as UTF-8: on POSIX the bytes
// given; on Windows read as UTF-16 from the system (never through the ANSI code page, which
// turns "マップ" into "???" on a Western system and "José" into mojibake on a Japanese one).

#include <string>
#include <vector>

std::vector<std::string> ProgramArguments(int argc, char** argv);
