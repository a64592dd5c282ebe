#include "platform/os/file_kind.h"

#include <array>
#include <optional>

#include "platform/os/file_system.h"

namespace {

struct TSignature {
  std::string_view bytes;
  const char* words;
};

constexpr std::array<TSignature, 4> kPictures{{
    {"\x89PNG\r\n\x1A\n", "is not a BMP file but a PNG picture"},
    {"\xFF\xD8\xFF", "is not a BMP file but a JPEG picture"},
    {"GIF87a", "is not a BMP file but a GIF picture"},
    {"GIF89a", "is not a BMP file but a GIF picture"},
}};

// The length of the UTF-8 character that starts with byte, or 0 where none can.
std::size_t Utf8Length(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return 2;
  if (byte >= 0xE0 && byte <= 0xEF) return 3;
  if (byte >= 0xF0 && byte <= 0xF4) return 4;
  return 0;
}

// Printable ASCII, tabs, line ends and form feeds, and whole UTF-8 characters; a character
// cut off at the end of what was read counts as whole.
bool LooksLikeText(std::string_view start) {
  for (std::size_t i = 0; i < start.size();) {
    const auto byte = static_cast<unsigned char>(start[i]);
    if (byte < 0x80) {
      if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') return false;
      if (byte == 0x7F) return false;
      ++i;
      continue;
    }
    const std::size_t length = Utf8Length(byte);
    if (length == 0) return false;
    for (std::size_t k = 1; k < length && i + k < start.size(); ++k)
      if ((static_cast<unsigned char>(start[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string NotBmpFileWords(std::string_view start, std::int64_t size) {
  if (size <= 0) return "is not a BMP file: it is empty";
  for (const TSignature& picture : kPictures)
    if (start.starts_with(picture.bytes)) return picture.words;
  // A BMP file cut short, even within its headers, is still one: the reader tells where it ends.
  if (start.starts_with("BM")) return {};
  if (LooksLikeText(start)) return "is not a BMP file but text";
  if (size < kBmpHeadersSize)
    return "is not a BMP file: at " + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
           " it is too short for a bitmap's headers (" + std::to_string(kBmpHeadersSize) + " bytes)";
  return "is not a BMP file (it does not begin with \"BM\")";
}

std::string NotBmpFileWords(const std::string& path) {
  const std::int64_t size = FileSize(path);
  if (size < 0) return {};
  const std::optional<std::string> start = FileStart(path, kFileStartBytes);
  if (!start) return {};
  return NotBmpFileWords(*start, size);
}
