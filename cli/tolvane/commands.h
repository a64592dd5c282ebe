#pragma once
// The commands of tolvane-cli. Each lives in its own file; RunTolvaneCli reads the command
// line and runs one. A command prints to the console and raises an exception on failure,
// which RunTolvaneCli reports as "tolvane-cli: COMMAND: message" with exit status 1.

#include <string>
#include <vector>

#include "cli/common/console.h"
#include "cli/tolvane/command_line.h"

// The whole program: args without the program's name; returns the exit status.
int RunTolvaneCli(const std::vector<std::string>& args, TConsole& console);

int RunGrid(const TGridOptions& options, TConsole& console);
int RunRestore(const TRestoreOptions& options, TConsole& console);
int RunConvert(const TConvertOptions& options, TConsole& console);
int RunInfo(const TInfoOptions& options, TConsole& console);
int RunPreview(const TPreviewOptions& options, TConsole& console);
int RunSampleMaps(const TSampleMapsOptions& options, TConsole& console);

// English words of the catalogue for the command line: "Felucca & Trammel", "X-ray", "half scale".
std::string FacetName(TFacet facet);
std::string MapTypeWords(TMapType type);
std::string MapScaleWords(TMapScale scale);
