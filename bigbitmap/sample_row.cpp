#include "bigbitmap/sample_row.h"

#include <cstring>

#include "platform/os/cpu_features.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VARKEL_AVX2_KERNELS 1
#endif

namespace sample_row_kernels {

void SampleBytes(const std::uint8_t* source, const std::uint8_t* next, const std::int32_t* columns, std::size_t count,
                 std::uint8_t* strip) {
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    __builtin_prefetch(next + columns[i]);
    for (std::size_t k = i; k < i + 8; ++k) strip[k] = source[columns[k]];
  }
  for (; i < count; ++i) strip[i] = source[columns[i]];
}

#if defined(VARKEL_AVX2_KERNELS)

namespace {

// The bytes at eight columns, one in the low byte of each 32-bit lane: each comes from
// the aligned word holding it, shifted down, so no read goes past the word of the last
// pixel.
__attribute__((target("avx2"))) __m256i GatherBytes(const std::uint8_t* source, const std::int32_t* columns) {
  const __m256i three = _mm256_set1_epi32(3);
  const __m256i column = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns));
  const __m256i word =
      _mm256_i32gather_epi32(reinterpret_cast<const int*>(source), _mm256_andnot_si256(three, column), 1);
  const __m256i shift = _mm256_slli_epi32(_mm256_and_si256(column, three), 3);
  return _mm256_and_si256(_mm256_srlv_epi32(word, shift), _mm256_set1_epi32(0xFF));
}

}  // namespace

__attribute__((target("avx2"))) void SampleBytesAvx2(const std::uint8_t* source, const std::uint8_t* next,
                                                     const std::int32_t* columns, std::size_t count,
                                                     std::uint8_t* strip) {
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    __builtin_prefetch(next + columns[i]);
    __builtin_prefetch(next + columns[i + 8]);
    const __m256i low = GatherBytes(source, columns + i);
    const __m256i high = GatherBytes(source, columns + i + 8);
    // Packing works within 128-bit lanes: the bytes come out as low 0-3, high 0-3 in lane
    // 0 and low 4-7, high 4-7 in lane 1; the permute puts the four words in order.
    const __m256i words = _mm256_packus_epi32(low, high);
    const __m256i bytes = _mm256_packus_epi16(words, words);
    const __m256i ordered = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(strip + i), _mm256_castsi256_si128(ordered));
  }
  SampleBytes(source, next, columns + i, count - i, strip + i);
}

#else

void SampleBytesAvx2(const std::uint8_t* source, const std::uint8_t* next, const std::int32_t* columns,
                     std::size_t count, std::uint8_t* strip) {
  SampleBytes(source, next, columns, count, strip);
}

#endif

}  // namespace sample_row_kernels

void SampleRow(const std::uint8_t* source, const std::uint8_t* next, std::span<const std::int32_t> columns, int bits,
               std::uint8_t* strip) {
  const std::size_t count = columns.size();
  const std::int32_t* column = columns.data();  // a local: the stores below cannot move it
  if (next == nullptr) next = source;           // harmless requests for lines already here
  switch (bits) {
    case 1:
      for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t sc = column[i];
        const unsigned bit = (source[sc / 8] >> (7 - sc % 8)) & 1u;
        strip[i / 8] = static_cast<std::uint8_t>(strip[i / 8] | bit << (7 - i % 8));
      }
      break;
    case 4:
      for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t sc = column[i];
        const unsigned nibble = sc % 2 == 0 ? source[sc / 2] >> 4 : source[sc / 2] & 0x0Fu;
        strip[i / 2] = static_cast<std::uint8_t>(strip[i / 2] | (i % 2 == 0 ? nibble << 4 : nibble));
      }
      break;
    case 8:
      if (CpuHasAvx2())
        sample_row_kernels::SampleBytesAvx2(source, next, column, count, strip);
      else
        sample_row_kernels::SampleBytes(source, next, column, count, strip);
      break;
    default: {  // 24 bits
      std::size_t i = 0;
      for (; i + 8 <= count; i += 8) {
        __builtin_prefetch(next + 3 * std::size_t(column[i]));
        __builtin_prefetch(next + 3 * std::size_t(column[i + 4]));
        for (std::size_t k = i; k < i + 8; ++k) std::memcpy(strip + 3 * k, source + 3 * std::size_t(column[k]), 3);
      }
      for (; i < count; ++i) std::memcpy(strip + 3 * i, source + 3 * std::size_t(column[i]), 3);
    }
  }
}
