#pragma once

#include <compare>
#include <cstdint>

namespace quindra {

// A number in the 80-bit x87 extended format: a 64-bit significand, every operation rounded
// to nearest with ties to even. The statistics are defined in this format, and only x86 has it
// as long double, so it is emulated with integers and gives the same bits on every CPU.
// Values stay far inside the exponent range (days, their squares and sums), so overflow,
// underflow and subnormals are not modelled.
class ExtendedFloat {
 public:
  ExtendedFloat() = default;
  explicit ExtendedFloat(std::int64_t value);
  explicit ExtendedFloat(std::int32_t value) : ExtendedFloat(std::int64_t{value}) {}
  explicit ExtendedFloat(double value);
  // Exactly (-1)^negative * significand * 2^exponent.
  static ExtendedFloat FromParts(bool negative, std::uint64_t significand, int exponent);

  friend ExtendedFloat operator+(const ExtendedFloat& a, const ExtendedFloat& b);
  friend ExtendedFloat operator-(const ExtendedFloat& a, const ExtendedFloat& b);
  friend ExtendedFloat operator*(const ExtendedFloat& a, const ExtendedFloat& b);
  friend ExtendedFloat operator/(const ExtendedFloat& a, const ExtendedFloat& b);
  ExtendedFloat operator-() const;
  friend std::strong_ordering operator<=>(const ExtendedFloat& a, const ExtendedFloat& b);
  friend bool operator==(const ExtendedFloat& a, const ExtendedFloat& b) = default;

  // The square root of a value that is not negative.
  friend ExtendedFloat Sqrt(const ExtendedFloat& value);
  friend ExtendedFloat Abs(const ExtendedFloat& value);
  // The nearest double, ties to even, as storing an x87 register into a double does.
  double ToDouble() const;
  // The nearest integer, ties to even; the value must fit an int64.
  std::int64_t RoundHalfEven() const;

  bool IsNegative() const { return negative_; }
  std::uint64_t Significand() const { return significand_; }
  int Exponent() const { return exponent_; }

 private:
  ExtendedFloat(bool negative, std::uint64_t significand, int exponent)
      : negative_(negative), significand_(significand), exponent_(exponent) {}

  // value = (-1)^negative_ * significand_ * 2^exponent_; a nonzero significand_ has its top bit
  // set, and zero is always positive with exponent 0, so equal values compare equal as members.
  bool negative_ = false;
  std::uint64_t significand_ = 0;
  int exponent_ = 0;
};

}  // namespace quindra
