#pragma once
// UOAM's map files by name, as both tools name them: "MAP" + number + "-" + type part + scale
// part + ".BMP". The number is a map group's size code in the base maps that UOAM keeps (the
// byte size of the group's full-scale map: "29361206" for Felucca & Trammel), and its target
// number in the maps the grid tool writes ("0", and "1" as well for Felucca & Trammel). Here
// are the indexes of the catalogue (group, type, scale) and the name parts they stand for; the
// words on screen belong to each tool.

#include <array>
#include <cstdint>
#include <string>

using TFacet = std::uint8_t;     // 0 Felucca & Trammel, 1 Ilshenar, 2 Malas, 3 Tokuno
using TMapType = std::uint8_t;   // 0 normal, 1 no statics, 2 X-ray
using TMapScale = std::uint8_t;  // 0 full, 1 half, 2 quarter

inline constexpr TFacet kFacetCount = 4;
inline constexpr TMapType kMapTypeCount = 3;
inline constexpr TMapScale kMapScaleCount = 3;

inline constexpr TFacet fcFeluccaTrammel = 0;
inline constexpr TFacet fcIlshenar = 1;
inline constexpr TFacet fcMalas = 2;
inline constexpr TFacet fcTokuno = 3;
inline constexpr TMapType mtNormal = 0;
inline constexpr TMapType mtNoStatics = 1;
inline constexpr TMapType mtXRay = 2;
inline constexpr TMapScale msFull = 0;
inline constexpr TMapScale msHalf = 1;
inline constexpr TMapScale msQuarter = 2;

// The name parts, by group, type and scale.
inline constexpr std::array<const char*, kFacetCount> kMapSizeCodes{"29361206", "3687478", "5243958", "2097782"};
inline constexpr std::array<const char*, kFacetCount> kMapTargetNumbers{"0", "2", "3", "4"};
// Felucca & Trammel's second target: the same map again as map 1.
inline constexpr const char* kSecondTargetNumber = "1";
inline constexpr std::array<const char*, kMapTypeCount> kMapTypeParts{"", "NS", "X"};
inline constexpr std::array<const char*, kMapScaleCount> kMapScaleParts{"1", "2", "4"};

// "MAP" + number + "-" + typePart + scalePart + ".BMP": "MAP29361206-X1.BMP", "MAP3-NS2.BMP".
std::string MapFileName(const std::string& number, const std::string& typePart, const std::string& scalePart);
