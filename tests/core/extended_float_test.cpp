/*
 * Checks a software floating-point type with a 64-bit significand against two references: the
 * machine's own long double, and results worked out by hand. The random tests draw operands from
 * RandomValues, run the same operation on the emulated value and on its Native counterpart, and
 * compare the two; they are skipped where long double has another precision. The remaining tests
 * use fixed values, so they also hold the rounding rules on platforms without such a long double.
 */
#include "core/extended_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>

#include "core/round_half_even.h"

namespace quindra {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ExtendedFloat, outside the unnamed one. A positive all-ones significand with exponent -64 prints
// as ffffffffffffffffp-64.
void PrintTo(const ExtendedFloat& value, std::ostream* out) {
  *out << (value.IsNegative() ? "-" : "") << std::hex << value.Significand() << std::dec << "p"
       << value.Exponent();
}

namespace {

// Where long double is the x87 format, the emulation must agree with the hardware bit for bit.
constexpr bool kNativeExtended = std::numeric_limits<long double>::digits == 64;

// The value is the significand times 2^exponent. Converting the significand is exact when long
// double has 64 digits, which is why the tests that call this check kNativeExtended first.
long double Native(const ExtendedFloat& value) {
  const long double magnitude =
      std::ldexp(static_cast<long double>(value.Significand()), value.Exponent());
  return value.IsNegative() ? -magnitude : magnitude;
}

// Random values of the kinds the statistics meet: whole days, averages of up to 2000
// intervals, tiny and huge magnitudes, and full 64-bit significands.
class RandomValues {
 public:
  ExtendedFloat Next() {
    switch (rng_() % 4) {
      case 0:
        return ExtendedFloat(Int(-65535, 65535));
      case 1:
        return ExtendedFloat(Int(-65535, 65535)) / ExtendedFloat(Int(1, 2000));
      case 2:
        // The shift leaves 53 random bits, as many as a double holds, so the cast does not round.
        return ExtendedFloat(
            std::ldexp(static_cast<double>(rng_() >> 11), static_cast<int>(Int(-120, 20))));
      default:
        return ExtendedFloat::FromParts(rng_() % 2 == 0, rng_() | 1,
                                        static_cast<int>(Int(-100, 20)));
    }
  }
  // A 64-bit significand exactly halfway between two doubles, or just beside that.
  ExtendedFloat NearDoubleTie() {
    // A double keeps 53 of the 64 bits, so the low 11 decide the rounding: 0x400 is half of their
    // range of 0x800, 0x3ff lies just below and 0x401 just above. The top bit is set to keep the
    // significand 64 bits wide.
    const std::uint64_t tie = (rng_() | (std::uint64_t{1} << 63)) & ~std::uint64_t{0x7ff};
    const auto low = static_cast<std::uint64_t>(0x400 + Int(-1, 1));
    return ExtendedFloat::FromParts(false, tie | low, static_cast<int>(Int(-70, 10)));
  }
  // Both ends are included: Int(-1, 1) takes the remainder by 3 and yields -1, 0 or 1.
  std::int64_t Int(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(rng_() % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  // The fixed seed makes a failing round come back on the next run.
  std::mt19937_64 rng_{20260101};
};

void ExpectSame(const ExtendedFloat& emulated, long double native) {
  EXPECT_EQ(Native(emulated), native) << std::hexfloat << Native(emulated) << " " << native;
}

TEST(ExtendedFloatTest, OperationsRoundLikeTheX87) {
  if constexpr (!kNativeExtended) GTEST_SKIP() << "no native 80-bit long double to compare";
  RandomValues values;
  for (int i = 0; i < 100000; ++i) {
    const ExtendedFloat a = values.Next();
    const ExtendedFloat b = values.Next();
    ExpectSame(a + b, Native(a) + Native(b));
    ExpectSame(a - b, Native(a) - Native(b));
    ExpectSame(a * b, Native(a) * Native(b));
    if (b != ExtendedFloat()) ExpectSame(a / b, Native(a) / Native(b));
    // The root of a negative number would be NaN, which does not even equal itself.
    ExpectSame(Sqrt(Abs(a)), std::sqrt(std::fabs(Native(a))));
    EXPECT_EQ(a <=> b, Native(a) <=> Native(b));
    EXPECT_EQ(a.ToDouble(), static_cast<double>(Native(a)));
    // llrint has no defined result outside the 64-bit range; 1e15 stays well inside it.
    if (std::fabs(Native(a)) < 1e15L) {
      EXPECT_EQ(a.RoundHalfEven(), std::llrint(Native(a)));
    }
    // One bad operation would otherwise repeat its message for up to 100000 rounds.
    if (HasFailure()) return;
  }
}

TEST(ExtendedFloatTest, TiesRoundToEven) {
  if constexpr (!kNativeExtended) GTEST_SKIP() << "no native 80-bit long double to compare";
  RandomValues values;
  for (int i = 0; i < 100000; ++i) {
    const ExtendedFloat near_tie = values.NearDoubleTie();
    EXPECT_EQ(near_tie.ToDouble(), static_cast<double>(Native(near_tie)));
    // k times a double with a fraction of a half, a quarter or an eighth.
    const ExtendedFloat product =
        ExtendedFloat(values.Int(1, 3)) *
        ExtendedFloat(static_cast<double>(values.Int(-524288, 524288)) / 8);
    // For example 3 times 1.5 is 4.5, which both sides must round to 4.
    EXPECT_EQ(product.RoundHalfEven(), std::llrint(Native(product)));
    if (HasFailure()) return;
  }
}

TEST(ExtendedFloatTest, ExactValues) {
  EXPECT_EQ(ExtendedFloat(std::int64_t{-3}).ToDouble(), -3.0);
  EXPECT_EQ(ExtendedFloat(0.1).ToDouble(), 0.1);
  EXPECT_EQ(ExtendedFloat(std::int64_t{5}) - ExtendedFloat(5.0), ExtendedFloat());
  EXPECT_FALSE((ExtendedFloat(2.0) - ExtendedFloat(2.0)).IsNegative());
  EXPECT_EQ(Sqrt(ExtendedFloat(std::int64_t{144})).ToDouble(), 12.0);
  // The magnitude 2^63 does not fit in a signed 64-bit integer, so this catches a plain negation.
  EXPECT_EQ(ExtendedFloat(std::numeric_limits<std::int64_t>::min()).ToDouble(), -0x1p63);
  // Every double, subnormal or near the largest, comes back unchanged.
  for (const double value : {std::numeric_limits<double>::denorm_min(), -0x1.8p-1060, 0x1p-1022,
                             -0x1.fffffffffffffp1023, 0.0}) {
    EXPECT_EQ(ExtendedFloat(value).ToDouble(), value) << std::hexfloat << value;
  }
  // 1 + 2^-64 lies halfway between 1 and the next extended value; even is 1.
  const ExtendedFloat one(std::int64_t{1});
  EXPECT_EQ(one + ExtendedFloat(0x1p-64), one);
  // The sum runs from the left and each step rounds back to 1, so two half steps do not add up to
  // a whole one.
  EXPECT_EQ(one + ExtendedFloat(0x1p-64) + ExtendedFloat(0x1p-64), one);
  EXPECT_GT(one + ExtendedFloat(0x1.8p-64), one);
  // Below 1 the spacing halves: 1 - 2^-65 is a tie between 1 and 1 - 2^-64, and 1 is even.
  const ExtendedFloat below_one = ExtendedFloat::FromParts(false, ~std::uint64_t{0}, -64);
  EXPECT_EQ(one - ExtendedFloat(0x1p-65), one);
  // 1.5 * 2^-65 is three quarters of the step below 1, so the result goes to the neighbour, 1 -
  // 2^-64.
  EXPECT_EQ(one - ExtendedFloat(0x1.8p-65), below_one);
  EXPECT_EQ(one - ExtendedFloat(0x1p-200), one);
  EXPECT_EQ(below_one - ExtendedFloat(0x1p-200), below_one);
}

TEST(ExtendedFloatTest, RoundHalfEvenToIntegers) {
  const struct {
    double value;
    std::int64_t rounded;
  } cases[] = {
      {28.5, 28}, {29.5, 30},  {85.5, 86}, {-28.5, -28},     {-29.5, -30},
      {0.25, 0},  {-0.75, -1}, {1e-30, 0}, {65535.4, 65535}, {0x1p40, std::int64_t{1} << 40}};
  for (const auto& c : cases) {
    EXPECT_EQ(ExtendedFloat(c.value).RoundHalfEven(), c.rounded) << c.value;
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  }
}

TEST(ExtendedFloatTest, QuotientRoundedHalfEven) {
  const struct {
    std::int64_t numerator;
    std::int64_t denominator;
    std::int64_t rounded;
  } cases[] = {{15, 30, 0},   {45, 30, 2},    {75, 30, 2},   {44, 30, 1},   {46, 30, 2},
               {-15, 30, 0},  {-45, 30, -2},  {-44, 30, -1}, {-46, 30, -2}, {0, 7, 0},
               {10, 7, 1},    {11, 7, 2},     {-10, 7, -1},  {-11, 7, -2},  {263, 7, 38},
               {300, 30, 10}, {-301, 30, -10}};
  for (const auto& c : cases) {
    EXPECT_EQ(QuotientRoundedHalfEven(c.numerator, c.denominator), c.rounded)
        << c.numerator << " / " << c.denominator;
    // The halves among the cases, such as 45 / 30 = 1.5, are exact in binary, so the native
    // division keeps them as true ties.
    if constexpr (kNativeExtended) {
      const long double quotient = static_cast<long double>(c.numerator) / c.denominator;
      EXPECT_EQ(QuotientRoundedHalfEven(c.numerator, c.denominator), std::llrint(quotient));
    }
  }
}

}  // namespace
}  // namespace quindra
