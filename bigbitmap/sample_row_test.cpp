// The strip row copy of the sampled drawing: every kernel against a plain reading of the
// sampling, on rows held in blocks that end exactly at their padding.

#include "bigbitmap/sample_row.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/os/cpu_features.h"

namespace {

// A DIB row of `width` 8-bit pixels in a block of exactly its padded size.
std::vector<std::uint8_t> RandomRow(std::int32_t width, std::uint32_t seed) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>((width + 3) / 4 * 4));
  std::mt19937 random(seed);
  for (auto& byte : row) byte = static_cast<std::uint8_t>(random());
  return row;
}

// Sample k of count takes column k * width / count, as the drawing does.
std::vector<std::int32_t> Columns(std::int32_t width, std::int32_t count) {
  std::vector<std::int32_t> columns(static_cast<std::size_t>(count));
  for (std::int32_t k = 0; k < count; ++k)
    columns[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(std::int64_t{k} * width / count);
  return columns;
}

TEST(SampleRow, EveryKernelTakesTheBytesAtTheColumns) {
  using Kernel = void (*)(const std::uint8_t*, const std::uint8_t*, const std::int32_t*, std::size_t, std::uint8_t*);
  std::vector<Kernel> kernels{&sample_row_kernels::SampleBytes};
  if (CpuHasAvx2()) kernels.push_back(&sample_row_kernels::SampleBytesAvx2);
  for (const Kernel kernel : kernels)
    for (std::int32_t width : {1, 3, 5, 7, 17, 362, 7168})
      for (std::int32_t count : {1, 2, 15, 16, 17, 33, 97, 1024}) {
        SCOPED_TRACE("width " + std::to_string(width) + ", " + std::to_string(count) + " samples");
        const auto row = RandomRow(width, static_cast<std::uint32_t>(width * 31 + count));
        const auto next = RandomRow(width, 7);
        const auto columns = Columns(width, count);
        std::vector<std::uint8_t> strip(static_cast<std::size_t>(count) + 4, 0xEE);
        kernel(row.data(), next.data(), columns.data(), columns.size(), strip.data());
        for (std::size_t i = 0; i < columns.size(); ++i)
          ASSERT_EQ(strip[i], row[static_cast<std::size_t>(columns[i])]) << "sample " << i;
        for (std::size_t i = columns.size(); i < strip.size(); ++i) ASSERT_EQ(strip[i], 0xEE) << "past the samples";
      }
}

TEST(SampleRow, WholeBytePixelsOfTheLastRowNeedNoNextRow) {
  for (int bits : {8, 24}) {
    const std::int32_t width = 101;
    const auto row = RandomRow(width * bits / 8, 5);
    const auto columns = Columns(width, 40);
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(40 * bits / 8));
    SampleRow(row.data(), nullptr, columns, bits, strip.data());
    const std::size_t bytes = static_cast<std::size_t>(bits / 8);
    for (std::size_t i = 0; i < columns.size(); ++i)
      for (std::size_t b = 0; b < bytes; ++b)
        ASSERT_EQ(strip[bytes * i + b], row[bytes * static_cast<std::size_t>(columns[i]) + b])
            << bits << " bits, sample " << i;
  }
}

}  // namespace
