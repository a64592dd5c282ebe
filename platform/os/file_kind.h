#pragma once
// What a file that should be a BMP file holds instead, told from its first bytes and its size,
// so that a message about it can say so in plain words rather than in a reader's terms.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How many bytes from the start of a file NotBmpFileWords looks at.
inline constexpr std::size_t kFileStartBytes = 512;
// The two headers that begin every BMP file.
inline constexpr std::int64_t kBmpHeadersSize = 54;

// Words that follow the file's name when it is no BMP file at all:
//   is not a BMP file but a PNG picture          (and JPEG, GIF)
//   is not a BMP file but text
//   is not a BMP file: it is empty
//   is not a BMP file: at 25 bytes it is too short for a bitmap's headers (54 bytes)
//   is not a BMP file (it does not begin with "BM")
// Empty when it begins as a BMP file does, with "BM" (cut short or not: the reader tells the
// rest). start holds the file's first bytes (up to kFileStartBytes), size its whole size.
std::string NotBmpFileWords(std::string_view start, std::int64_t size);

// The same for the file at path; empty as well when it cannot be read.
std::string NotBmpFileWords(const std::string& path);
