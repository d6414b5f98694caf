/*
 * Turns a double into a decimal digit string with an exponent via snprintf, rounds those digits
 * half up on the magnitude, and splits them into integer and fraction texts; FixedDigits chains
 * Decompose and RoundDigits.
 */
#include "platform/rtl/internal/decimal_digits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plat::internal {

DecimalDigits Decompose(double value) {
  DecimalDigits d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  char buf[64];
  // "%.16e" prints 17 significant digits as d.dddd...e±XX, for 1234.5 "1.2345000000000000e+03".
  std::snprintf(buf, sizeof buf, "%.16e", std::fabs(value));
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits.push_back(*p);
  // snprintf's exponent is for the d.ddd form, and one more gives the 0.ddd form: 1234.5 ends as
  // digits "12345", exponent 4.
  d.exponent = std::atoi(p + 1) + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

void RoundDigits(DecimalDigits& d, int keep) {
  if (static_cast<int>(d.digits.size()) <= keep) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  // Only the first dropped digit decides: "12345" kept at 4 sees '5' and becomes "1235".
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exponent = 0;
}

void FixedDigits(double value, int decimals, std::string& int_digits, std::string& frac_digits,
                 bool& is_zero) {
  DecimalDigits d = Decompose(value);
  // exponent + decimals digits cover the integer part and the decimals: 0.0456 with 2 decimals has
  // digits "456", exponent -1, keeps 1 digit, rounds to "5", giving "0" and "05".
  RoundDigits(d, d.exponent + decimals);
  is_zero = d.digits.empty();
  int_digits.clear();
  frac_digits.clear();
  const int n = static_cast<int>(d.digits.size());
  for (int i = 0; i < d.exponent; ++i) int_digits += i < n ? d.digits[i] : '0';
  if (int_digits.empty()) int_digits.push_back('0');
  for (int i = d.exponent; i < d.exponent + decimals; ++i)
    frac_digits += (i >= 0 && i < n) ? d.digits[i] : '0';
}

}  // namespace plat::internal
