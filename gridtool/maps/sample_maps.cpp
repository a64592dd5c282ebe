#include "gridtool/maps/sample_maps.h"

#include <array>
#include <cstring>

#include "gridtool/maps/map_layout.h"
#include "platform/streams/atomic_file.h"
#include "platform/streams/stream.h"

namespace {

constexpr std::array<std::array<TMapSize, kMapScaleCount>, kFacetCount> kSizes{{
    {{{7168, 4096}, {3584, 2048}, {1792, 1024}}},
    {{{2304, 1600}, {1152, 800}, {576, 400}}},
    {{{2560, 2048}, {1280, 1024}, {640, 512}}},
    {{{1448, 1448}, {724, 724}, {362, 362}}},
}};

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// Smooth value noise in 0..255: bilinear interpolation of random values on a grid of the given cell size.
int Noise(std::int32_t x, std::int32_t y, std::int32_t cell, std::uint32_t seed) {
  const std::uint32_t cx = x / cell, cy = y / cell;
  const std::int32_t fx = x % cell, fy = y % cell;
  const int a = Hash(cx, cy, seed) & 0xFF, b = Hash(cx + 1, cy, seed) & 0xFF;
  const int c = Hash(cx, cy + 1, seed) & 0xFF, d = Hash(cx + 1, cy + 1, seed) & 0xFF;
  const int top = a * (cell - fx) + b * fx, bottom = c * (cell - fx) + d * fx;
  return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

// Palette index of a height: water, sand, grass, forest, rock, snow bands of the palette.
std::uint8_t Terrain(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  const int height = (Noise(x, y, 256, seed) * 4 + Noise(x, y, 64, seed + 1) * 2 + Noise(x, y, 16, seed + 2)) / 7;
  return static_cast<std::uint8_t>(height < 248 ? height : 247);
}

std::vector<std::uint8_t> HeaderBytes(std::int32_t width, std::int32_t height, bool padded) {
  const std::int64_t row = padded ? PaddedRowSize(width) : width;
  std::vector<std::uint8_t> header(54, 0);
  auto put32 = [&](int at, std::uint32_t v) { std::memcpy(header.data() + at, &v, 4); };
  header[0] = 'B';
  header[1] = 'M';
  put32(2, static_cast<std::uint32_t>(1078 + row * height));
  put32(10, 1078);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  header[26] = 1;
  header[28] = 8;
  put32(34, static_cast<std::uint32_t>(PaddedRowSize(width) * height));
  put32(46, 256);
  put32(50, 256);
  return header;
}

}  // namespace

TMapSize SampleMapSize(TFacet facet, TMapScale scale) {
  return facet < kFacetCount && scale < kMapScaleCount ? kSizes[facet][scale] : TMapSize{0, 0};
}

bool SampleMapIsUnpadded(TFacet facet, TMapScale scale) { return facet == fcTokuno && scale == msQuarter; }

std::vector<std::uint8_t> SamplePalette() {
  std::vector<std::uint8_t> palette(1024, 0);
  for (int i = 0; i < 256; ++i) {
    int r, g, b;
    if (i < 96) {  // deep to shallow water
      r = 10 + i / 4, g = 40 + i, b = 110 + i;
    } else if (i < 112) {  // sand
      r = 200 + (i - 96), g = 180 + (i - 96), b = 120;
    } else if (i < 176) {  // grass to forest
      r = 40 + (i - 112) / 2, g = 150 - (i - 112), b = 40;
    } else if (i < 224) {  // rock
      r = g = b = 90 + (i - 176) * 2;
    } else {  // snow
      r = g = b = 200 + (i - 224);
    }
    palette[4 * i] = static_cast<std::uint8_t>(b);
    palette[4 * i + 1] = static_cast<std::uint8_t>(g);
    palette[4 * i + 2] = static_cast<std::uint8_t>(r);
  }
  // The last entries repeat earlier colours, as real map palettes do.
  for (int i = 248; i < 256; ++i) std::memcpy(&palette[4 * i], &palette[4 * (i - 100)], 4);
  return palette;
}

void WriteSampleMap(const std::string& path, std::int32_t width, std::int32_t height, TMapType type, std::uint32_t seed,
                    bool padded, std::int32_t step) {
  const std::vector<std::uint8_t> header = HeaderBytes(width, height, padded);
  const std::vector<std::uint8_t> palette = SamplePalette();
  const std::int64_t rowSize = padded ? PaddedRowSize(width) : width;
  SaveFileAtomically(path, [&](TStream& out) {
    out.WriteBuffer(header.data(), static_cast<std::int64_t>(header.size()));
    out.WriteBuffer(palette.data(), static_cast<std::int64_t>(palette.size()));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowSize), 0);
    for (std::int32_t y = 0; y < height; ++y) {
      const std::int32_t pictureY = height - 1 - y;  // rows are stored bottom-up
      for (std::int32_t x = 0; x < width; ++x) {
        const std::int32_t landX = x * step, landY = pictureY * step;
        std::uint8_t index = Terrain(landX, landY, seed);
        const bool isStatic = (Hash(landX / 3, landY / 3, seed + 7) & 0x3F) == 0;
        if (type == mtXRay) index = static_cast<std::uint8_t>(index / 2 + 120);
        if (type != mtNoStatics && isStatic) index = static_cast<std::uint8_t>(248 + (x / 3) % 8);
        row[x] = index;
      }
      out.WriteBuffer(row.data(), rowSize);
    }
  });
}

void WriteSampleFolder(const std::string& folder, const std::vector<TMapType>& types) {
  for (const TMapType type : types) {
    for (TFacet facet = 0; facet < kFacetCount; ++facet) {
      for (TMapScale scale = 0; scale < kMapScaleCount; ++scale) {
        const TMapSize size = SampleMapSize(facet, scale);
        WriteSampleMap(GetBaseMapFileName(folder, facet, type, scale), size.Width, size.Height, type,
                       facet * 16u + type, !SampleMapIsUnpadded(facet, scale),
                       SampleMapSize(facet, msFull).Width / size.Width);
      }
    }
  }
}
