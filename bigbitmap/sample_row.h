#pragma once
// One strip row of TBigBitmap's sampled drawing: the pixels at the given source columns of
// one image row copied into strip columns 0, 1, ...

#include <cstddef>
#include <cstdint>
#include <span>

// `source`: the image row sampled; `next`: the row sampled after it, or null (its bytes at
// the same columns are fetched ahead, see below); `columns`: the source columns, each
// below the image width; `bits`: 1, 4, 8 or 24; `strip`: the strip row, which must be zero
// beforehand for 1 and 4 bits (their pixels are or-ed in). Rows are DIB rows: padded to a
// whole number of 32-bit words, which the 8-bit kernels may read whole.
//
// The sampled rows lie far apart, so no hardware prefetcher fetches the next one ahead:
// whole-byte pixels therefore ask for the next row's bytes at the same columns, a few
// requests per 8 samples, spread through the row so that they overlap with the copying
// instead of queueing up in front of it.
void SampleRow(const std::uint8_t* source, const std::uint8_t* next, std::span<const std::int32_t> columns, int bits,
               std::uint8_t* strip);

namespace sample_row_kernels {

// The 8-bit copy, portable; `next` must not be null.
void SampleBytes(const std::uint8_t* source, const std::uint8_t* next, const std::int32_t* columns, std::size_t count,
                 std::uint8_t* strip);
// The same with AVX2 gathers (call only when CpuHasAvx2()); identical results.
void SampleBytesAvx2(const std::uint8_t* source, const std::uint8_t* next, const std::int32_t* columns,
                     std::size_t count, std::uint8_t* strip);

}  // namespace sample_row_kernels
