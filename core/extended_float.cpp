#include "core/extended_float.h"

#include <algorithm>
#include <bit>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>

namespace quindra {
namespace {

namespace mp = boost::multiprecision;

// Wide enough for every exact intermediate below: a product of two significands, a quotient
// with 66 extra bits, a square root's radicand with 129 extra bits, an aligned sum.
using Wide = mp::number<mp::cpp_int_backend<256, 256, mp::unsigned_magnitude, mp::unchecked, void>>;

constexpr int kSignificandBits = 64;
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleExponentBias = 1023;
// Powers of two up to this far from 1 are normal doubles.
constexpr int kLargestPowerStep = 1000;
// An addend this far below the other one's last bit cannot reach a rounding midpoint; any
// value as small rounds the same, so a stand-in of that size keeps the exact sum narrow.
constexpr int kAddendReach = 70;
constexpr int kQuotientExtraBits = 66;
constexpr int kRootExtraBits = 128;

int BitLength(const Wide& value) { return value == 0 ? 0 : static_cast<int>(mp::msb(value)) + 1; }

// Drops the low `drop` bits, rounding to nearest with ties to even. `inexact` says that the
// true value lies a little above `value` (a nonzero remainder beyond its last bit).
Wide DropBitsHalfEven(const Wide& value, int drop, bool inexact) {
  if (drop <= 0) return value;
  Wide kept = value >> drop;
  const auto half_bit = static_cast<unsigned>(drop - 1);
  if (!mp::bit_test(value, half_bit)) return kept;
  const bool above_half = inexact || mp::lsb(value) < half_bit;
  if (above_half || mp::bit_test(kept, 0)) ++kept;
  return kept;
}

// (-1)^negative * magnitude * 2^exponent (a little more when inexact) to 64 significant bits.
ExtendedFloat RoundToExtended(bool negative, const Wide& magnitude, int exponent,
                              bool inexact = false) {
  const int drop = BitLength(magnitude) - kSignificandBits;
  Wide kept = DropBitsHalfEven(magnitude, drop, inexact);
  if (drop > 0) exponent += drop;
  if (BitLength(kept) > kSignificandBits) {  // rounding carried into a new top bit
    kept >>= 1;
    ++exponent;
  }
  return ExtendedFloat::FromParts(negative, kept.convert_to<std::uint64_t>(), exponent);
}

// 2^exponent for |exponent| <= kLargestPowerStep, built from its bits.
double PowerOfTwo(int exponent) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(exponent + kDoubleExponentBias)
                               << kDoubleFractionBits);
}

// value * 2^exponent in steps whose factors are normal doubles; for a value of 64 significant
// bits only the last step can round.
double ScaleByPowerOfTwo(double value, int exponent) {
  for (; exponent > kLargestPowerStep; exponent -= kLargestPowerStep)
    value *= PowerOfTwo(kLargestPowerStep);
  for (; exponent < -kLargestPowerStep; exponent += kLargestPowerStep)
    value *= PowerOfTwo(-kLargestPowerStep);
  return value * PowerOfTwo(exponent);
}

}  // namespace

ExtendedFloat ExtendedFloat::FromParts(bool negative, std::uint64_t significand, int exponent) {
  if (significand == 0) return ExtendedFloat();
  const int shift = std::countl_zero(significand);
  return ExtendedFloat(negative, significand << shift, exponent - shift);
}

ExtendedFloat::ExtendedFloat(std::int64_t value) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  *this = FromParts(value < 0, magnitude, 0);
}

// Read from the double's bits rather than through frexp: nothing else in the program uses the
// maths library, whose pages would stay resident for it.
ExtendedFloat::ExtendedFloat(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased_exponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << kDoubleFractionBits) - 1);
  // A subnormal has no hidden leading bit and the exponent of the smallest normal number.
  const std::uint64_t significand =
      biased_exponent == 0 ? fraction : fraction | std::uint64_t{1} << kDoubleFractionBits;
  const int exponent = std::max(biased_exponent, 1) - kDoubleExponentBias - kDoubleFractionBits;
  *this = FromParts(bits >> 63 != 0, significand, exponent);
}

ExtendedFloat ExtendedFloat::operator-() const {
  return FromParts(!negative_, significand_, exponent_);
}

ExtendedFloat operator+(const ExtendedFloat& a, const ExtendedFloat& b) {
  if (b.significand_ == 0) return a;
  if (a.significand_ == 0) return b;
  const bool a_larger = a.exponent_ >= b.exponent_;
  const ExtendedFloat& larger = a_larger ? a : b;
  const ExtendedFloat& smaller = a_larger ? b : a;
  Wide small_part = smaller.significand_;
  int exponent = smaller.exponent_;
  if (larger.exponent_ - exponent > kAddendReach) {
    small_part = 1;
    exponent = larger.exponent_ - kAddendReach;
  }
  const Wide large_part = Wide(larger.significand_) << (larger.exponent_ - exponent);
  if (larger.negative_ == smaller.negative_) {
    return RoundToExtended(larger.negative_, large_part + small_part, exponent);
  }
  if (large_part >= small_part) {
    return RoundToExtended(larger.negative_, large_part - small_part, exponent);
  }
  return RoundToExtended(smaller.negative_, small_part - large_part, exponent);
}

ExtendedFloat operator-(const ExtendedFloat& a, const ExtendedFloat& b) { return a + -b; }

ExtendedFloat operator*(const ExtendedFloat& a, const ExtendedFloat& b) {
  return RoundToExtended(a.negative_ != b.negative_, Wide(a.significand_) * b.significand_,
                         a.exponent_ + b.exponent_);
}

// The divisor must not be zero.
ExtendedFloat operator/(const ExtendedFloat& a, const ExtendedFloat& b) {
  const Wide dividend = Wide(a.significand_) << kQuotientExtraBits;
  const Wide quotient = dividend / b.significand_;
  const bool inexact = quotient * b.significand_ != dividend;
  return RoundToExtended(a.negative_ != b.negative_, quotient,
                         a.exponent_ - kQuotientExtraBits - b.exponent_, inexact);
}

ExtendedFloat Sqrt(const ExtendedFloat& value) {
  // The radicand's exponent must be even to halve it.
  const int extra = kRootExtraBits + (value.exponent_ % 2 != 0 ? 1 : 0);
  const Wide radicand = Wide(value.significand_) << extra;
  Wide remainder;
  const Wide root = mp::sqrt(radicand, remainder);
  return RoundToExtended(false, root, (value.exponent_ - extra) / 2, remainder != 0);
}

ExtendedFloat Abs(const ExtendedFloat& value) {
  return ExtendedFloat::FromParts(false, value.significand_, value.exponent_);
}

std::strong_ordering operator<=>(const ExtendedFloat& a, const ExtendedFloat& b) {
  if (a.negative_ != b.negative_) return b.negative_ <=> a.negative_;
  std::strong_ordering magnitude = a.significand_ <=> b.significand_;
  if (a.significand_ != 0 && b.significand_ != 0 && a.exponent_ != b.exponent_) {
    magnitude = a.exponent_ <=> b.exponent_;
  }
  return a.negative_ ? 0 <=> magnitude : magnitude;
}

// The conversion of the integer significand rounds to nearest, ties to even (the default
// rounding mode); scaling by a power of two is then exact for every normal result.
double ExtendedFloat::ToDouble() const {
  const double magnitude = ScaleByPowerOfTwo(static_cast<double>(significand_), exponent_);
  return negative_ ? -magnitude : magnitude;
}

std::int64_t ExtendedFloat::RoundHalfEven() const {
  // Below a quarter everything rounds to zero; the shift stays inside Wide.
  const int drop = exponent_ < -(kSignificandBits + 2) ? kSignificandBits + 2 : -exponent_;
  const Wide magnitude = drop > 0 ? DropBitsHalfEven(significand_, drop, false)
                                  : Wide(Wide(significand_) << exponent_);
  const auto whole = magnitude.convert_to<std::uint64_t>();
  return negative_ ? -static_cast<std::int64_t>(whole) : static_cast<std::int64_t>(whole);
}

}  // namespace quindra
