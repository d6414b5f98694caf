/*
 * Converts between numbers and text. Integers are parsed in decimal or hexadecimal with range
 * checks, and doubles are read with the locale's decimal separator through std::from_chars.
 * Doubles are written in general, scientific, fixed, number and currency forms, with digits taken
 * from internal::Decompose and RoundDigits, so rounding is half away from zero on decimal digits.
 * Separators, currency string and currency forms come from the shared FormatSettings(). A parse
 * failure returns false in the Try functions, the default in the Def functions, and throws
 * EConvertError in the others.
 */
#include "platform/rtl/numconv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/rtl/decimal_digits.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/strutils.h"

namespace plat {
namespace {

// Gives 0..15 for a hex digit in either case and -1 for any other character, which makes hex
// parsing fail.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads integer text into a value of `bits` width. Hexadecimal may use the full unsigned range and
// is reinterpreted as signed; decimal must fit the signed range.
bool ParseInteger(std::string_view text, int bits, int64_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // At 32 bits this is 0xFFFFFFFF; at 64 a shift by the full width would be undefined, so all ones
  // are taken directly.
  const uint64_t unsigned_max = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
  uint64_t magnitude = 0;
  if (i < text.size() && (text[i] == '$' || (text[i] == '0' && i + 1 < text.size() &&
                                             (text[i + 1] == 'x' || text[i + 1] == 'X')))) {
    i += text[i] == '$' ? 1 : 2;
    // A bare prefix such as "$" or "0x" is rejected.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
      int d = HexValue(text[i]);
      // A magnitude already above unsigned_max >> 4 would pass the limit with one more digit, so
      // at 32 bits a ninth significant hex digit fails.
      if (d < 0 || magnitude > (unsigned_max >> 4)) return false;
      magnitude = (magnitude << 4) | static_cast<uint64_t>(d);
    }
    // A negative hex value is negated in two's complement within the width: "-$1" at 32 bits gives
    // 0xFFFFFFFF.
    uint64_t bitsval = negative ? (0 - magnitude) & unsigned_max : magnitude;
    // Sign-extend from `bits` to 64.
    if (bits < 64 && (bitsval >> (bits - 1)) & 1) bitsval |= ~unsigned_max;
    value = static_cast<int64_t>(bitsval);
    return true;
  }
  if (i == text.size()) return false;
  // Positive values may reach 2^(bits-1)-1 and negative ones one more: at 32 bits "-2147483648"
  // fits, "2147483648" fails.
  const uint64_t limit = (uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    uint64_t d = static_cast<uint64_t>(c - '0');
    // Tests magnitude * 10 + d <= limit without overflowing the unsigned arithmetic.
    if (magnitude > (limit - d) / 10) return false;
    magnitude = magnitude * 10 + d;
  }
  // The negation is done in unsigned arithmetic, so the most negative value needs no signed
  // overflow.
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

[[noreturn]] void RaiseInvalidInteger(std::string_view text) {
  throw EConvertError(QuotedText(text) + " is not a valid integer value");
}

// Significant decimal digits of |value| rounded to `precision` digits (padded with zeros to it),
// and the decimal exponent of the first digit (value = d.ddd * 10^exponent).
void SignificantDigits(double value, int precision, std::string& digits, int& exponent) {
  // For 1234.5 at precision 3, digits "12345" with exponent 4 round to "123" with exponent 3, that
  // is 1.23E3.
  internal::DecimalDigits d = internal::Decompose(value);
  internal::RoundDigits(d, precision);
  digits = d.digits;
  // Zero has no digits, so it becomes "0", padded to the precision, with exponent 0.
  if (digits.empty()) digits = "0";
  if (static_cast<int>(digits.size()) < precision) digits.append(precision - digits.size(), '0');
  exponent = d.digits.empty() ? 0 : d.exponent - 1;
}

std::string Exponent(int exponent, int min_digits, bool plus_sign) {
  std::string out = "E";
  if (exponent < 0)
    out += '-';
  else if (plus_sign)
    out += '+';
  std::string e = std::to_string(std::abs(exponent));
  // Exponent(-5, 2, true) gives "E-05"; Exponent(15, 0, false) gives "E15".
  if (static_cast<int>(e.size()) < min_digits) e.insert(0, min_digits - e.size(), '0');
  return out + e;
}

// Groups the integer digits of an unsigned decimal text by three with `separator`.
std::string Group(const std::string& int_digits, char separator) {
  std::string out;
  size_t n = int_digits.size();
  for (size_t i = 0; i < n; ++i) {
    // "1234567" gets a separator before positions 1 and 4: "1,234,567".
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += int_digits[i];
  }
  return out;
}

std::string General(double value, int precision, int exp_digits, const TFormatSettings& fs) {
  // -0 also compares equal to 0 and prints "0".
  if (value == 0) return "0";
  std::string digits;
  int exponent;
  SignificantDigits(value, precision, digits, exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  // Scientific when the integer digits exceed the precision or the value is below 0.0001.
  if (exponent >= precision || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out += fs.DecimalSeparator + digits.substr(1);
    return out + Exponent(exponent, exp_digits, false);
  }
  if (exponent >= 0) {
    // An integer longer than its significant digits is padded: 1200 has digits "12", exponent 3,
    // and prints "1200".
    if (static_cast<int>(digits.size()) <= exponent)
      digits.append(exponent + 1 - digits.size(), '0');
    out += digits.substr(0, exponent + 1);
    if (static_cast<int>(digits.size()) > exponent + 1)
      out += fs.DecimalSeparator + digits.substr(exponent + 1);
  } else {
    out += "0";
    out += fs.DecimalSeparator;
    // 0.00125 has digits "125", exponent -3, giving "0." + "00" + "125".
    out += std::string(-exponent - 1, '0') + digits;
  }
  return out;
}

std::string Scientific(double value, int precision, int exp_digits, const TFormatSettings& fs) {
  std::string digits;
  int exponent;
  SignificantDigits(value, precision, digits, exponent);
  if (value == 0) exponent = 0;
  // Negative zero prints without a sign.
  std::string out = std::signbit(value) && value != 0 ? "-" : "";
  // Digits are padded to the precision, so at precision 4, 1.5 gives "1.500E+0".
  out += digits[0];
  if (digits.size() > 1) out += fs.DecimalSeparator + digits.substr(1);
  return out + Exponent(exponent, exp_digits, true);
}

// Fixed-point text of |value| with `decimals` decimals, the integer part grouped when `grouped`.
// `is_zero` tells whether the rounded value is zero (then no sign is shown).
std::string FixedMagnitude(double value, int decimals, bool grouped, const TFormatSettings& fs,
                           bool& is_zero) {
  std::string int_part, frac;
  internal::FixedDigits(value, decimals, int_part, frac, is_zero);
  std::string out = grouped ? Group(int_part, fs.ThousandSeparator) : int_part;
  // With 0 decimals neither the separator nor a fraction is written.
  if (decimals > 0) out += fs.DecimalSeparator + frac;
  return out;
}

// Values follow the TFormatSettings comments; a CurrencyFormat above 3 falls back to "$1", and
// NegCurrFormat 0 or above 15 gives "($1)".
std::string Currency(const std::string& amount, bool negative, const TFormatSettings& fs) {
  const std::string& c = fs.CurrencyString;
  if (!negative) {
    switch (fs.CurrencyFormat) {
      case 1:
        return amount + c;
      case 2:
        return c + " " + amount;
      case 3:
        return amount + " " + c;
      default:
        return c + amount;
    }
  }
  switch (fs.NegCurrFormat) {
    case 1:
      return "-" + c + amount;
    case 2:
      return c + "-" + amount;
    case 3:
      return c + amount + "-";
    case 4:
      return "(" + amount + c + ")";
    case 5:
      return "-" + amount + c;
    case 6:
      return amount + "-" + c;
    case 7:
      return amount + c + "-";
    case 8:
      return "-" + amount + " " + c;
    case 9:
      return "-" + c + " " + amount;
    case 10:
      return amount + " " + c + "-";
    case 11:
      return c + " " + amount + "-";
    case 12:
      return c + " -" + amount;
    case 13:
      return amount + "- " + c;
    case 14:
      return "(" + c + " " + amount + ")";
    case 15:
      return "(" + amount + " " + c + ")";
    default:
      return "(" + c + amount + ")";
  }
}

}  // namespace

std::string IntToStr(int64_t value) {
  return std::to_string(value);
}

std::string UIntToStr(uint64_t value) {
  return std::to_string(value);
}

// Upper-case digits, with at least one digit for 0; `digits` is a minimum width and never cuts:
// IntToHex(255, 4) gives "00FF".
std::string IntToHex(uint64_t value, int digits) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  do {
    out.insert(out.begin(), kHex[value & 15]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int>(out.size()) < digits) out.insert(0, digits - out.size(), '0');
  return out;
}

bool TryStrToInt(std::string_view text, int32_t& value) {
  int64_t v;
  if (!ParseInteger(text, 32, v)) return false;
  // ParseInteger at 32 bits already kept v within the int32 range, so the cast keeps its value.
  value = static_cast<int32_t>(v);
  return true;
}

int32_t StrToInt(std::string_view text) {
  int32_t v;
  if (!TryStrToInt(text, v)) RaiseInvalidInteger(text);
  return v;
}

int32_t StrToIntDef(std::string_view text, int32_t default_value) {
  int32_t v;
  return TryStrToInt(text, v) ? v : default_value;
}

bool TryStrToInt64(std::string_view text, int64_t& value) {
  return ParseInteger(text, 64, value);
}

int64_t StrToInt64(std::string_view text) {
  int64_t v;
  if (!TryStrToInt64(text, v)) RaiseInvalidInteger(text);
  return v;
}

int64_t StrToInt64Def(std::string_view text, int64_t default_value) {
  int64_t v;
  return TryStrToInt64(text, v) ? v : default_value;
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  const TFormatSettings& fs = FormatSettings();
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // precision stays within 1..18; the exponent digit minimum passed to General and Scientific
  // within 0..4.
  precision = std::clamp(precision, 1, 18);
  if (format == TFloatFormat::ffGeneral)
    return General(value, precision, std::clamp(digits, 0, 4), fs);
  if (format == TFloatFormat::ffExponent)
    return Scientific(value, precision, std::clamp(digits, 0, 4), fs);
  digits = std::clamp(digits, 0, 18);
  // More integer digits than the precision switches to general form: 123456 at precision 5 has
  // floor(log10) + 1 = 6 digits and prints "1.2346E5".
  if (value != 0 && std::floor(std::log10(std::fabs(value))) + 1 > precision)
    return General(value, precision, 0, fs);
  bool is_zero;
  std::string amount = FixedMagnitude(value, digits, format != TFloatFormat::ffFixed, fs, is_zero);
  // A negative value that rounds to zero gets no sign: -0.001 with 2 decimals gives "0.00".
  bool negative = value < 0 && !is_zero;
  if (format == TFloatFormat::ffCurrency) return Currency(amount, negative, fs);
  return negative ? "-" + amount : amount;
}

std::string FloatToStr(double value) {
  return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0);
}

bool TryStrToFloat(std::string_view text, double& value) {
  // Only the current decimal separator counts as a decimal point; with ',' in the settings, "1.5"
  // fails.
  const char sep = FormatSettings().DecimalSeparator;
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  // Rewrite into the C form that from_chars reads, checking the shape on the way.
  std::string c;
  size_t i = b;
  if (i < e && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') c += '-';
    ++i;
  }
  bool mantissa_digit = false, seen_sep = false;
  for (; i < e; ++i) {
    char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      c += ch;
      mantissa_digit = true;
    } else if (ch == sep && !seen_sep) {
      // A second separator ends the loop and then fails the check for leftover text.
      c += '.';
      seen_sep = true;
    } else {
      break;
    }
  }
  // A text with no digit before any exponent, such as "." or "E5", fails.
  if (!mantissa_digit) return false;
  if (i < e && (text[i] == 'E' || text[i] == 'e')) {
    c += 'e';
    ++i;
    if (i < e && (text[i] == '+' || text[i] == '-')) c += text[i++];
    bool exp_digit = false;
    for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i) {
      c += text[i];
      exp_digit = true;
    }
    // "1E" and "1E+" fail for lack of exponent digits.
    if (!exp_digit) return false;
  }
  // Anything left, such as letters, inner blanks or a second separator, fails.
  if (i != e) return false;
  double v;
  auto [ptr, ec] = std::from_chars(c.data(), c.data() + c.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is invalid.
    if (c.find("e-") == std::string::npos) return false;
    v = 0;
  } else if (ec != std::errc() || ptr != c.data() + c.size()) {
    return false;
  }
  if (std::isinf(v)) return false;
  value = v;
  return true;
}

double StrToFloat(std::string_view text) {
  double v;
  if (!TryStrToFloat(text, v))
    throw EConvertError(QuotedText(text) + " is not a valid floating point value");
  return v;
}

double StrToFloatDef(std::string_view text, double default_value) {
  double v;
  return TryStrToFloat(text, v) ? v : default_value;
}

}  // namespace plat
