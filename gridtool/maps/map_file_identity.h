#pragma once
// Which map of the catalogue a file's name stands for, as the programs name their files: a
// base map, a target map (Felucca & Trammel has two), a target's backup or a base map's
// bad-data copy.

#include <cstdint>
#include <optional>
#include <string>

#include "gridtool/maps/map_catalogue.h"

enum class TMapFileRole : std::uint8_t { BaseMap, TargetMap, Backup, BadData };

struct TMapFileIdentity {
  TMapFileRole role;
  TFacet facet;
  TMapType type;
  TMapScale scale;
  bool secondTarget;  // MAP1-...: the second target of Felucca & Trammel (and its backup)

  bool operator==(const TMapFileIdentity&) const = default;
};

// The name is the part of path after its last separator, compared exactly (upper case as the
// programs write it). Empty when it names no map of the catalogue.
std::optional<TMapFileIdentity> IdentifyMapFile(const std::string& path);
