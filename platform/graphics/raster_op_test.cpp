#include "platform/graphics/raster_op.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/test_support/raster_ops.h"

using testing_support::RefusedCopyModes;
using testing_support::SourceRasterOps;

namespace {

TEST(RasterOp, KnowsTheSourceOperationsByTheirFullCodes) {
  for (const auto& c : SourceRasterOps()) {
    SCOPED_TRACE(c.name);
    const auto op = SourceRasterOp(c.mode);
    ASSERT_TRUE(op.has_value());
    // The truth table, read back for each pair of source and destination bits.
    for (std::uint32_t s : {0u, 1u})
      for (std::uint32_t d : {0u, 1u}) EXPECT_EQ((*op >> (s << 1 | d)) & 1u, c.byHand(s, d) & 1u) << s << d;
  }
  for (const TCopyMode mode : RefusedCopyModes()) EXPECT_FALSE(SourceRasterOp(mode).has_value()) << std::hex << mode;
}

// Packed pixels share bytes: a run that starts or ends inside a byte changes only its own bits.
TEST(RasterOp, PackedRunsChangeOnlyTheirOwnBits) {
  std::mt19937 random(7);
  for (int bits : {1, 4})
    for (const auto& c : SourceRasterOps())
      for (std::int32_t x0 = 0; x0 < 9; ++x0)
        for (std::int32_t n : {1, 2, 3, 7, 8, 9, 17}) {
          SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(bits) + " bits, x0 " + std::to_string(x0) + ", n " +
                       std::to_string(n));
          std::vector<std::uint8_t> source(16), dest(16);
          for (auto& b : source) b = static_cast<std::uint8_t>(random());
          for (auto& b : dest) b = static_cast<std::uint8_t>(random());
          const std::vector<std::uint8_t> before = dest;
          ApplyRasterOp(*SourceRasterOp(c.mode), source.data(), dest.data(), x0, n, bits);
          const auto pixel = [&](const std::vector<std::uint8_t>& row, int x) {
            const int bit = x * bits;
            return (row[static_cast<std::size_t>(bit / 8)] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
          };
          for (int x = 0; x < 16 * 8 / bits; ++x) {
            const bool inside = x >= x0 && x < x0 + n;
            const std::uint32_t expected =
                inside ? c.byHand(pixel(source, x), pixel(before, x)) & ((1u << bits) - 1) : pixel(before, x);
            ASSERT_EQ(pixel(dest, x), expected) << "pixel " << x;
          }
        }
}

}  // namespace
