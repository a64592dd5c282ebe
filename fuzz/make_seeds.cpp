// make-seeds FOLDER: writes the seed inputs of the fuzz targets, small valid files of
// every kind that the reader and the map tools accept: bit counts 1, 4, 8, 16, 24 and 32,
// plain, bit-field and run-length rows, core and longer info headers, top-down rows, and
// UOAM map bitmaps with padded and unpadded rows. FOLDER/bmp gets the files, FOLDER/dib the
// same images as clipboard blocks (packed DIBs: the files without their 14-byte header).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bigbitmap/test_support/bmp_test_builder.h"
#include "gridtool/test_support/test_maps.h"

using namespace bmp_test;

namespace {

std::string folder;
int written = 0;

void WriteFile(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void Save(const std::string& name, const Bytes& bytes) {
  WriteFile(folder + "/bmp/" + name, bytes.data(), bytes.size());
  WriteFile(folder + "/dib/" + name, bytes.data() + 14, bytes.size() - 14);
  ++written;
}

int ColorsOf(int bits) { return bits <= 8 ? 1 << bits : 0; }

void PlainFiles() {
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    for (int width : {1, 3, 5, 7}) {
      const int height = width == 1 ? 1 : 3;
      Save("rgb" + std::to_string(bits) + "-w" + std::to_string(width) + ".bmp",
           BuildBmp({.width = width,
                     .height = height,
                     .bitCount = static_cast<std::uint16_t>(bits),
                     .colors = RampColors(ColorsOf(bits)),
                     .pixels = PatternPixels(RowBytesOf(width, bits), height)}));
    }
    Save("topdown" + std::to_string(bits) + ".bmp", BuildBmp({.width = 3,
                                                              .height = -2,
                                                              .bitCount = static_cast<std::uint16_t>(bits),
                                                              .colors = RampColors(ColorsOf(bits)),
                                                              .pixels = PatternPixels(RowBytesOf(3, bits), 2, 5)}));
  }
  Save("rgb8-16colors.bmp",
       BuildBmp({.width = 4, .height = 2, .clrUsed = 16, .colors = RampColors(16), .pixels = PatternPixels(4, 2)}));
  Save("rgb8-gap-before-pixels.bmp", [] {
    BmpSpec s{.width = 2, .height = 2, .colors = RampColors(256)};
    s.colors.resize(s.colors.size() + 6, 0xEE);
    s.pixels = PatternPixels(4, 2);
    return BuildBmp(s);
  }());
}

void BitFieldFiles() {
  Save("bitfields16-565.bmp", BuildBmp({.width = 3,
                                        .height = 2,
                                        .bitCount = 16,
                                        .compression = 3,
                                        .masks = {0xF800, 0x07E0, 0x001F},
                                        .pixels = PatternPixels(8, 2)}));
  Save("bitfields32.bmp", BuildBmp({.width = 3,
                                    .height = 2,
                                    .bitCount = 32,
                                    .compression = 3,
                                    .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
                                    .pixels = PatternPixels(12, 2)}));
  Save("v4-bitfields16.bmp", BuildBmp({.headerSize = 108,
                                       .width = 3,
                                       .height = 2,
                                       .bitCount = 16,
                                       .compression = 3,
                                       .masks = {0x7C00, 0x03E0, 0x001F},
                                       .pixels = PatternPixels(8, 2)}));
  Save("v5-bitfields32-topdown.bmp", BuildBmp({.headerSize = 124,
                                               .width = 2,
                                               .height = -2,
                                               .bitCount = 32,
                                               .compression = 3,
                                               .masks = {0x00FF0000, 0x0000FF00, 0x000000FF},
                                               .pixels = PatternPixels(8, 2)}));
  Save(
      "v5-rgb8.bmp",
      BuildBmp({.headerSize = 124, .width = 3, .height = 2, .colors = RampColors(256), .pixels = PatternPixels(4, 2)}));
}

void RunLengthFiles() {
  // 5 x 3: encoded runs, an absolute run with its pad byte, a delta, ends of line and of bitmap.
  Save("rle8.bmp", BuildBmp({.width = 5,
                             .height = 3,
                             .compression = 1,
                             .clrUsed = 16,
                             .colors = RampColors(16),
                             .pixels = {2, 7, 0, 3, 1, 2, 3, 0, 0, 0,  //
                                        0, 2, 1, 0, 4, 9, 0, 0,        //
                                        5, 4, 0, 1}}));
  Save("rle8-early-end.bmp", BuildBmp({.width = 6,
                                       .height = 4,
                                       .compression = 1,
                                       .clrUsed = 4,
                                       .colors = RampColors(4),
                                       .pixels = {3, 1, 0, 0, 0, 2, 2, 1, 2, 3, 0, 1}}));
  Save("rle4.bmp", BuildBmp({.width = 5,
                             .height = 3,
                             .bitCount = 4,
                             .compression = 2,
                             .colors = RampColors(16),
                             .pixels = {3, 0x12, 0,    3,    0x45, 0x60, 0, 0,  //
                                        0, 2,    2,    0,    4,    0xAB, 0, 0,  //
                                        0, 5,    0x12, 0x34, 0x50, 0,    0, 1}}));
}

// OS/2 core header: 12 bytes, 16-bit sizes, colour triples.
Bytes CoreFile(int width, int height, int bits) {
  const int colors = ColorsOf(bits);
  const std::int64_t rowBytes = RowBytesOf(width, bits);
  const auto offBits = static_cast<std::uint32_t>(14 + 12 + 3 * colors);
  const Bytes pixels = PatternPixels(rowBytes, height, bits);
  Bytes b = {'B', 'M'};
  Append32(b, offBits + static_cast<std::uint32_t>(pixels.size()));
  Append32(b, 0);
  Append32(b, offBits);
  Append32(b, 12);
  Append16(b, static_cast<std::uint16_t>(width));
  Append16(b, static_cast<std::uint16_t>(height));
  Append16(b, 1);
  Append16(b, static_cast<std::uint16_t>(bits));
  for (int i = 0; i < colors; ++i) {
    b.push_back(static_cast<std::uint8_t>(i));
    b.push_back(static_cast<std::uint8_t>(255 - i));
    b.push_back(static_cast<std::uint8_t>(i * 5));
  }
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

void CoreFiles() {
  for (int bits : {1, 4, 8, 24}) Save("core" + std::to_string(bits) + ".bmp", CoreFile(3, 2, bits));
}

// UOAM map bitmaps: 1078 bytes of headers and palette, then one byte per pixel.
void MapFiles() {
  Save("map-12x5-padded.bmp", MakeMapFile(12, 5, RowStyle::Padded));
  Save("map-16x6-padded.bmp", MakeMapFile(16, 6, RowStyle::Padded));
  Save("map-10x4-padded.bmp", MakeMapFile(10, 4, RowStyle::Padded));
  Save("map-10x4-unpadded.bmp", MakeMapFile(10, 4, RowStyle::Unpadded));
  Save("map-7x3-unpadded.bmp", MakeMapFile(7, 3, RowStyle::Unpadded));
  Bytes extra = MakeMapFile(8, 2, RowStyle::Padded);
  extra.insert(extra.end(), {1, 2, 3});
  Save("map-8x2-extra-bytes.bmp", extra);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-seeds FOLDER\n");
    return 2;
  }
  folder = argv[1];
  std::filesystem::create_directories(folder + "/bmp");
  std::filesystem::create_directories(folder + "/dib");
  try {
    PlainFiles();
    BitFieldFiles();
    RunLengthFiles();
    CoreFiles();
    MapFiles();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-seeds: %s\n", e.what());
    return 1;
  }
  std::printf("make-seeds: %d seed files in %s/bmp, and as clipboard blocks in %s/dib\n", written, folder.c_str(),
              folder.c_str());
  return 0;
}
