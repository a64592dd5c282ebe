#pragma once
// What a command-line program says and asks in a console of its own (TConsole::ownConsole): no
// terminal called it, and Windows closes that console the moment it ends, so a double-click
// could otherwise change files without a word and take its report away unread. Before a run
// that changes files it says what it is about to do, in which folder, and asks; with nothing to
// do it shows its usage; at its end it waits for a key.

#include <string>
#include <vector>

#include "cli/common/command_line.h"
#include "cli/common/console.h"

// Says what the run is about to do in folder (plan: one line per step) and asks. True to go on:
// an empty answer (Enter) or y, in either case; anything else, or the end of the input, says
// that nothing was changed and gives false.
bool AskToGoOn(TConsole& console, const std::string& program, const std::string& folder,
               const std::vector<std::string>& plan);

// "Press a key to close this window." and waits for the key.
void WaitBeforeClosing(TConsole& console);

// A command line that asks for no run, in a console of its own: help and version as they are;
// an empty command line gets the help alone (the usage of a program given nothing to do); a
// wrong one its message, then the help of its command (nothing can be tried in a console
// about to close). Then waits for a key. Returns the outcome's exit status.
int PrintOutcomeInOwnConsole(const TCommandLineOutcome& outcome, const std::string& program, bool nothingGiven,
                             const std::string& help, TConsole& console);
