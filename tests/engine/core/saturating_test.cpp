/*
 * Checks arithmetic and casts that stop at the ends of the target type's range where plain C++
 * would wrap or be undefined. Tables of inputs and expected results cover int arithmetic and casts
 * from floating point; single tests add wider and unsigned types, integer narrowing and NaN.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

#include "engine/core/saturating.h"

namespace {

using engine::saturate_cast;
using engine::saturating_add;
using engine::saturating_mul;
using engine::saturating_sub;

struct IntCase {
  int a, b;
  int sum, difference, product;
};

class SaturatingInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(SaturatingInt, HoldsAtTheEndsOfTheRange) {
  const IntCase& c = GetParam();
  EXPECT_EQ(saturating_add(c.a, c.b), c.sum);
  EXPECT_EQ(saturating_sub(c.a, c.b), c.difference);
  EXPECT_EQ(saturating_mul(c.a, c.b), c.product);
}

// INT_MIN * -1 is 2147483648, one above INT_MAX, so the product holds there; 0 - INT_MIN overflows
// in the same way. 50000 * 50000 is 2500000000, past the range though both factors look small.
INSTANTIATE_TEST_SUITE_P(
    Table, SaturatingInt,
    ::testing::Values(IntCase{2, 3, 5, -1, 6}, IntCase{-7, 4, -3, -11, -28},
                      IntCase{INT_MAX, 1, INT_MAX, INT_MAX - 1, INT_MAX},
                      IntCase{INT_MIN, -1, INT_MIN, INT_MIN + 1, INT_MAX},
                      IntCase{INT_MIN, 1, INT_MIN + 1, INT_MIN, INT_MIN},
                      IntCase{INT_MAX, INT_MIN, -1, INT_MAX, INT_MIN},
                      IntCase{0, INT_MIN, INT_MIN, INT_MAX, 0},
                      IntCase{50000, 50000, 100000, 0, INT_MAX},
                      IntCase{-50000, 50000, 0, -100000, INT_MIN}));

TEST(Saturating, WiderTypesAndUnsignedHoldToo) {
  constexpr auto big = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(saturating_add(big, std::int64_t{1}), big);
  EXPECT_EQ(saturating_sub(0u, 1u), 0u);
  EXPECT_EQ(saturating_mul(1u << 20, 1u << 20), std::numeric_limits<unsigned>::max());
  // Signed overflow is not allowed in a constant expression, so this compiles only if the addition
  // avoids it.
  static_assert(saturating_add(INT_MAX, 1) == INT_MAX, "usable in constant expressions");
}

TEST(Saturating, IntegerNarrowingHoldsAtTheNarrowRange) {
  // Keeping just the low 32 bits would give 705032704.
  EXPECT_EQ(saturate_cast<int>(5'000'000'000LL), INT_MAX);
  EXPECT_EQ(saturate_cast<int>(-5'000'000'000LL), INT_MIN);
  EXPECT_EQ(saturate_cast<int>(-12LL), -12);
  EXPECT_EQ(saturate_cast<unsigned>(-1), 0u);
  // This value has the bit pattern of -1, so comparing it as a signed number would miss the upper
  // bound.
  EXPECT_EQ(saturate_cast<int>(std::numeric_limits<std::uint64_t>::max()), INT_MAX);
}

struct FloatCase {
  double v;
  long long as_int;  ///< saturate_cast<int>
  long long as_long;  ///< saturate_cast<long long>
};

class SaturatingFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(SaturatingFloat, TruncatesTowardZeroInsideTheRangeAndHoldsOutside) {
  const FloatCase& c = GetParam();
  EXPECT_EQ(saturate_cast<int>(c.v), c.as_int) << c.v;
  EXPECT_EQ(saturate_cast<long long>(c.v), c.as_long) << c.v;
  // Both sides round to float first: 2147483647.0 becomes 2147483648, so the two paths are
  // compared on the same number.
  EXPECT_EQ(saturate_cast<int>(static_cast<float>(c.v)), saturate_cast<int>(static_cast<double>(static_cast<float>(c.v))))
      << "float and double agree on " << c.v;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr long long kLongMax = std::numeric_limits<long long>::max();
constexpr long long kLongMin = std::numeric_limits<long long>::min();

// -2147483648.9 truncates to INT_MIN, which still fits. 9.3e18 lies just above the long long limit
// of about 9.22e18, where an unchecked cast is undefined.
INSTANTIATE_TEST_SUITE_P(
    Table, SaturatingFloat,
    ::testing::Values(FloatCase{0.0, 0, 0}, FloatCase{99.9, 99, 99}, FloatCase{-99.9, -99, -99},
                      FloatCase{2147483647.0, INT_MAX, 2147483647}, FloatCase{2147483648.0, INT_MAX, 2147483648LL},
                      FloatCase{-2147483648.0, INT_MIN, -2147483648LL},
                      FloatCase{-2147483648.9, INT_MIN, -2147483648LL},
                      FloatCase{-2147483649.0, INT_MIN, -2147483649LL}, FloatCase{1e30, INT_MAX, kLongMax},
                      FloatCase{-1e30, INT_MIN, kLongMin}, FloatCase{9.3e18, INT_MAX, kLongMax},
                      FloatCase{kInf, INT_MAX, kLongMax}, FloatCase{-kInf, INT_MIN, kLongMin}));

// Less-than and greater-than comparisons with NaN are false, so range checks alone do not catch
// it. The second argument is the result, 0 when left out.
TEST(Saturating, NaNGivesTheValueAskedFor) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(saturate_cast<int>(nan), 0);
  EXPECT_EQ(saturate_cast<int>(nan, 100), 100);
}

}  // namespace
