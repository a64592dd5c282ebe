#include "platform/graphics/blit_rows.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace blit_rows {
namespace {

template <int Bits>
inline std::uint8_t ReadIndex(const std::uint8_t* row, std::int32_t x) {
  if constexpr (Bits == 1) {
    return static_cast<std::uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1);
  } else if constexpr (Bits == 4) {
    return static_cast<std::uint8_t>((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F);
  } else {
    return row[x];
  }
}

template <int Bits>
inline std::uint32_t ReadColour(const std::uint8_t* row, std::int32_t x, const std::uint32_t* palette) {
  if constexpr (Bits == 24) {
    const std::uint8_t* p = row + 3 * static_cast<std::ptrdiff_t>(x);
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
  } else if constexpr (Bits == 32) {
    const std::uint8_t* p = row + 4 * static_cast<std::ptrdiff_t>(x);
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
  } else {
    return palette[ReadIndex<Bits>(row, x)];
  }
}

template <int Bits, bool Mapped>
void FetchIndexRun(const std::uint8_t* row, std::int32_t x0, const std::int32_t* columns, std::int32_t n,
                   std::uint8_t* out) {
  if constexpr (Bits == 8 && !Mapped) {
    std::memcpy(out, row + x0, static_cast<std::size_t>(n));
  } else {
    for (std::int32_t i = 0; i < n; ++i) out[i] = ReadIndex<Bits>(row, Mapped ? columns[i] : x0 + i);
  }
}

template <int Bits, bool Mapped>
void FetchColourRun(const std::uint8_t* row, std::int32_t x0, const std::int32_t* columns, std::int32_t n,
                    const std::uint32_t* palette, std::uint32_t* out) {
  for (std::int32_t i = 0; i < n; ++i) out[i] = ReadColour<Bits>(row, Mapped ? columns[i] : x0 + i, palette);
}

template <int Bits>
void StoreIndexRun(const std::uint8_t* indexes, std::int32_t n, std::uint8_t* row, std::int32_t x0) {
  if constexpr (Bits == 8) {
    std::memcpy(row + x0, indexes, static_cast<std::size_t>(n));
  } else {
    // Packed pixels share bytes with neighbours outside the run: replace only their bits.
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t x = x0 + i;
      if constexpr (Bits == 1) {
        const int shift = 7 - (x & 7);
        std::uint8_t& b = row[x >> 3];
        b = static_cast<std::uint8_t>((b & ~(1u << shift)) | ((indexes[i] & 1u) << shift));
      } else {
        const int shift = (x & 1) ? 0 : 4;
        std::uint8_t& b = row[x >> 1];
        b = static_cast<std::uint8_t>((b & ~(0x0Fu << shift)) | ((indexes[i] & 0x0Fu) << shift));
      }
    }
  }
}

template <int Bits>
void StoreColourRun(const std::uint32_t* colours, std::int32_t n, std::uint8_t* row, std::int32_t x0) {
  constexpr int kBytes = Bits / 8;
  std::uint8_t* p = row + kBytes * static_cast<std::ptrdiff_t>(x0);
  for (std::int32_t i = 0; i < n; ++i, p += kBytes) {
    const std::uint32_t c = colours[i];
    p[0] = static_cast<std::uint8_t>(c);
    p[1] = static_cast<std::uint8_t>(c >> 8);
    p[2] = static_cast<std::uint8_t>(c >> 16);
    if constexpr (Bits == 32) p[3] = 0xFF;
  }
}

// One load and one store per pixel. 24-bit pixels are written as 4 bytes, the fourth
// being overwritten by the next pixel, except the last, which gets exactly 3.
template <int Bits, bool Mapped>
void ExpandIndexRun(const std::uint8_t* row, std::int32_t x0, const std::int32_t* columns, std::int32_t n,
                    const std::uint32_t* palette, std::uint8_t* destRow, std::int32_t destX0) {
  constexpr int kBytes = Bits / 8;
  std::uint8_t* p = destRow + kBytes * static_cast<std::ptrdiff_t>(destX0);
  const auto source = [&](std::int32_t i) { return palette[row[Mapped ? columns[i] : x0 + i]]; };
  if constexpr (std::endian::native == std::endian::little) {
    const std::int32_t whole = Bits == 32 ? n : n - 1;
    std::int32_t i = 0;
    if constexpr (!Mapped) {
      // Eight indexes in one load: a third fewer loads per pixel.
      for (; i + 8 <= whole; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, row + x0 + i, 8);
        for (int k = 0; k < 8; ++k, p += kBytes, eight >>= 8) {
          const std::uint32_t c = palette[eight & 0xFF];
          std::memcpy(p, &c, 4);
        }
      }
    }
    for (; i < whole; ++i, p += kBytes) {
      const std::uint32_t c = source(i);
      std::memcpy(p, &c, 4);
    }
    if (Bits == 24 && n > 0) StoreColourRun<24>(&palette[row[Mapped ? columns[n - 1] : x0 + n - 1]], 1, p, 0);
  } else {
    for (std::int32_t i = 0; i < n; ++i) {
      const std::uint32_t c = source(i);
      StoreColourRun<Bits>(&c, 1, p, i);
    }
  }
}

// 8 bits to 32 bits, written past the caches (streaming stores, four pixels at a time once
// the destination is 16-byte aligned): for large destinations that are not read back soon,
// this saves reading every destination line into the cache before overwriting it. The
// caller ends the blit with FinishStreaming.
void ExpandIndexRunStreaming(const std::uint8_t* row, std::int32_t x0, const std::int32_t* columns, std::int32_t n,
                             const std::uint32_t* palette, std::uint8_t* destRow, std::int32_t destX0) {
#if defined(__SSE2__)
  auto* p = destRow + 4 * static_cast<std::ptrdiff_t>(destX0);
  const std::uint8_t* in = row + x0;
  std::int32_t i = 0;
  for (; i < n && reinterpret_cast<std::uintptr_t>(p) % 16 != 0; ++i, p += 4) {
    const std::uint32_t c = palette[in[i]];
    std::memcpy(p, &c, 4);
  }
  for (; i + 4 <= n; i += 4, p += 16) {
    const auto c = [&](int k) { return static_cast<int>(palette[in[i + k]]); };
    _mm_stream_si128(reinterpret_cast<__m128i*>(p), _mm_set_epi32(c(3), c(2), c(1), c(0)));
  }
  for (; i < n; ++i, p += 4) {
    const std::uint32_t c = palette[in[i]];
    std::memcpy(p, &c, 4);
  }
#else
  ExpandIndexRun<32, false>(row, x0, columns, n, palette, destRow, destX0);
#endif
  static_cast<void>(columns);  // contiguous: no column map
}

template <bool Mapped>
FetchIndexes IndexFetcherOf(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return &FetchIndexRun<1, Mapped>;
    case 4: return &FetchIndexRun<4, Mapped>;
    case 8: return &FetchIndexRun<8, Mapped>;
    default: return nullptr;
  }
}

template <bool Mapped>
FetchColours ColourFetcherOf(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return &FetchColourRun<1, Mapped>;
    case 4: return &FetchColourRun<4, Mapped>;
    case 8: return &FetchColourRun<8, Mapped>;
    case 24: return &FetchColourRun<24, Mapped>;
    case 32: return &FetchColourRun<32, Mapped>;
    default: return nullptr;
  }
}

}  // namespace

ExpandIndexes IndexExpander(int destBitsPerPixel, bool mapped, bool streaming) {
  if (streaming && destBitsPerPixel == 32 && !mapped) return &ExpandIndexRunStreaming;
  switch (destBitsPerPixel) {
    case 24: return mapped ? &ExpandIndexRun<24, true> : &ExpandIndexRun<24, false>;
    case 32: return mapped ? &ExpandIndexRun<32, true> : &ExpandIndexRun<32, false>;
    default: return nullptr;
  }
}

FetchIndexes IndexFetcher(int bitsPerPixel, bool mapped) {
  return mapped ? IndexFetcherOf<true>(bitsPerPixel) : IndexFetcherOf<false>(bitsPerPixel);
}

FetchColours ColourFetcher(int bitsPerPixel, bool mapped) {
  return mapped ? ColourFetcherOf<true>(bitsPerPixel) : ColourFetcherOf<false>(bitsPerPixel);
}

void FinishStreaming() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

StoreIndexes IndexStorer(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return &StoreIndexRun<1>;
    case 4: return &StoreIndexRun<4>;
    case 8: return &StoreIndexRun<8>;
    default: return nullptr;
  }
}

StoreColours ColourStorer(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 24: return &StoreColourRun<24>;
    case 32: return &StoreColourRun<32>;
    default: return nullptr;
  }
}

}  // namespace blit_rows
