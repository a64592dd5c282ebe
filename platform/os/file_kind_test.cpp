// A file under a bitmap's name that is none is named for what it is.

#include "platform/os/file_kind.h"

#include <gtest/gtest.h>

#include "platform/test_support/temp_folder.h"

namespace {

using namespace std::string_literals;

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(NotBmpFileWords, NamesWhatTheFileLooksLike) {
  const std::string png = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s;
  const std::string bitmap = "BM" + std::string(52, '\0');
  struct TCase {
    std::string start;
    std::int64_t size;
    std::string words;
  };
  const TCase cases[] = {
      {"", 0, "is not a BMP file: it is empty"},
      // A picture of another format, whatever its size.
      {png, 70000, "is not a BMP file but a PNG picture"},
      {png.substr(0, 8), 8, "is not a BMP file but a PNG picture"},
      {"\xFF\xD8\xFF\xE0\0\x10JFIF"s, 9000, "is not a BMP file but a JPEG picture"},
      {"GIF89a\x10\0"s, 800, "is not a BMP file but a GIF picture"},
      // Text, in any language and with any line ends; a character cut off where reading stopped.
      {"hello world\nthis is text\n", 25, "is not a BMP file but text"},
      {Repeated("マップの説明\r\n", 40), 20000, "is not a BMP file but text"},
      {"\xEF\xBB\xBFJos\xC3\xA9\tstreet\f", 14, "is not a BMP file but text"},
      {"abc \xE3\x83", 2000, "is not a BMP file but text"},
      // Too short for the headers, and no text.
      {"\x01"s, 1, "is not a BMP file: at 1 byte it is too short for a bitmap's headers (54 bytes)"},
      {"PK\x03\x04\0\0"s, 14, "is not a BMP file: at 14 bytes it is too short for a bitmap's headers (54 bytes)"},
      // Other bytes: a NUL, a byte no character begins with, bytes that break a character.
      {"PK\x03\x04" + std::string(200, '\x7F'), 5000, "is not a BMP file (it does not begin with \"BM\")"},
      {"text\0more"s, 900, "is not a BMP file (it does not begin with \"BM\")"},
      {"ab\xC3(cd", 900, "is not a BMP file (it does not begin with \"BM\")"},
      {"ab\xFF", 900, "is not a BMP file (it does not begin with \"BM\")"},
      {"bm" + std::string(60, '\x80'), 900, "is not a BMP file (it does not begin with \"BM\")"},
      // What begins as a BMP file does is left for the reader to judge.
      {bitmap, 54, ""},
      {"BM this could be anything", 29361206, ""},
      // A BMP file cut short, even within its headers: the reader tells where it ends.
      {"BM\x36\0\0\0"s, 6, ""},
      {"BM", 2, ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(NotBmpFileWords(c.start, c.size), c.words) << c.start;
}

TEST(NotBmpFileWords, ReadsTheStartOfTheFile) {
  testing_support::TempFolder folder;
  const std::string notes = folder.File("MAP3687478-1.BMP");
  testing_support::WriteBytes(notes, testing_support::Bytes(700, 'x'));
  EXPECT_EQ(NotBmpFileWords(notes), "is not a BMP file but text");
  const std::string map = folder.File("MAP2097782-4.BMP");
  testing_support::Bytes bytes(1078, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  testing_support::WriteBytes(map, bytes);
  EXPECT_EQ(NotBmpFileWords(map), "");
  // Nothing to say of a file that is not there, or of a folder.
  EXPECT_EQ(NotBmpFileWords(folder.File("gone.bmp")), "");
  EXPECT_EQ(NotBmpFileWords(folder.Path()), "");
}

}  // namespace
