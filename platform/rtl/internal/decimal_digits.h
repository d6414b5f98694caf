// Internal to the run-time library: the decimal digits of a double, rounded the way the platform
// rounds numbers for display (half away from zero on the decimal digits).
#pragma once

#include <string>

namespace plat::internal {

// |value| = 0.d1 d2 d3 ... * 10^exponent; `digits` has no trailing zeros and is empty for zero.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
  bool negative = false;
};

// The shortest exact-enough expansion (17 significant digits) of a finite value.
DecimalDigits Decompose(double value);
// Keeps the first `keep` digits, rounding half up; keep <= 0 rounds to zero or to a single "1"
// one place higher.
void RoundDigits(DecimalDigits& d, int keep);
// Integer and fraction digit texts of |value| rounded to `decimals` decimals; the integer text is
// "0" for values below one. `is_zero` tells whether the rounded value is zero.
void FixedDigits(double value, int decimals, std::string& int_digits, std::string& frac_digits,
                 bool& is_zero);

}  // namespace plat::internal
