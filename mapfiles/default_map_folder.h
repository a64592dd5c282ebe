#pragma once
// Where both tools look for the maps when no folder is named: the folder of the program's own
// file, as UOAM's map tool keeps the programs beside its maps.

#include <string>

// The folder part of the program's file (ProgramFileName()): "/opt/maps/tolvane" gives
// "/opt/maps", "/tolvane" gives "/", a name without a separator gives "". The separator stays
// only where it is the root itself or doubled ("//tolvane" gives "//").
std::string DefaultMapFolder(const std::string& programFileName);
