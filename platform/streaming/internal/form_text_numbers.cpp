/*
 * Converts between the decimal text of the form and binary float values or currency values scaled
 * by 10000. Formatting goes through std::to_chars for the shortest text that reads back to the
 * same value, and adds ".0" when that text would look like an integer. Currency is printed
 * exactly, from its unsigned magnitude split at 10000. Every parser first checks the whole text
 * against IsDecimalFloat and then converts it: from_chars for double and float, strtold_l in the
 * "C" locale for long double. Currency is accumulated exactly from its digits, with a fallback
 * through ParseExtended for exponents or more than four fraction digits.
 */
#include "platform/streaming/internal/form_text_numbers.h"

#include <locale.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace plat::internal {
namespace {

template <class T>
std::string FormatShortest(T value) {
  // With no format given, to_chars picks whichever of fixed or scientific notation is shorter for
  // the round-trip digits.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // 100.0 formats as "100" and becomes "100.0"; 1e20 formats as "1e+20" and is left as it is.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

template <class T>
std::optional<T> ParseWithCharConv(std::string_view text) {
  T value{};
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Unconsumed trailing characters or errc::result_out_of_range give nothing.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// A decimal float: [-] digits [. digits] [e [+-] digits], at least one digit before the exponent.
bool IsDecimalFloat(std::string_view text) {
  // Digits are counted across both the integer and the fraction parts, so "1." and ".5" pass while
  // "." and "-" fail; "1e" fails for want of exponent digits.
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent_digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i, ++exponent_digits;
    }
    if (exponent_digits == 0) return false;
  }
  return i == text.size();
}

}  // namespace

std::string FormatExtended(long double value) {
  return FormatShortest(value);
}
std::string FormatDouble(double value) {
  return FormatShortest(value);
}
std::string FormatSingle(float value) {
  return FormatShortest(value);
}

std::string FormatCurrency(int64_t scaled) {
  // Work on the magnitude as unsigned so that the most negative value needs no special case.
  const bool negative = scaled < 0;
  // Subtraction in unsigned arithmetic wraps modulo 2^64, so INT64_MIN gives a magnitude of 2^63
  // without signed overflow.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : scaled;
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 10000);
  std::string fraction = std::to_string(magnitude % 10000);
  // The fraction is left-padded to four digits and its trailing zeros are trimmed down to one
  // digit: 120000 gives "12" and "0000", which prints as "12.0"; 1 prints as "0.0001".
  fraction.insert(0, 4 - fraction.size(), '0');
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  return text + "." + fraction;
}

std::optional<long double> ParseExtended(std::string_view text) {
  // The grammar check runs first, so forms strtold would also accept (leading spaces, hex, inf,
  // nan) are refused.
  if (!IsDecimalFloat(text)) return std::nullopt;
  // The character conversions of the standard library refuse denormal long doubles, so this
  // goes through strtold in the "C" locale, which rounds correctly and keeps denormals.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // A copy is made because the view need not be null-terminated, and strtold_l needs a terminated
  // string.
  const std::string copy(text);
  errno = 0;
  char* end = nullptr;
  const long double value = strtold_l(copy.c_str(), &end, c_locale);
  // On overflow strtold yields an infinity, which is refused as beyond the range; an underflowed
  // result is kept.
  if (end != copy.c_str() + copy.size() || std::isinf(value)) return std::nullopt;
  return value;
}

std::optional<double> ParseDouble(std::string_view text) {
  if (!IsDecimalFloat(text)) return std::nullopt;
  return ParseWithCharConv<double>(text);
}

std::optional<float> ParseSingle(std::string_view text) {
  if (!IsDecimalFloat(text)) return std::nullopt;
  return ParseWithCharConv<float>(text);
}

std::optional<int64_t> ParseCurrency(std::string_view text) {
  if (!IsDecimalFloat(text)) return std::nullopt;
  const bool negative = !text.empty() && text[0] == '-';
  std::string_view digits = negative ? text.substr(1) : text;
  const size_t dot = digits.find('.');
  const bool plain = digits.find_first_of("eE") == std::string_view::npos &&
                     (dot == std::string_view::npos || digits.size() - dot - 1 <= 4);
  if (plain) {
    // Exact: integer digits and up to four fraction digits, accumulated in unsigned arithmetic.
    std::string_view whole = digits.substr(0, dot);
    std::string fraction(dot == std::string_view::npos ? "" : digits.substr(dot + 1));
    fraction.append(4 - fraction.size(), '0');
    // The magnitude may reach 2^63 only when negative, so that INT64_MIN is representable.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t magnitude = 0;
    for (char c : std::string(whole) + fraction) {
      const uint64_t digit = static_cast<uint64_t>(c - '0');
      // Floor division makes this equivalent to magnitude*10+digit > limit, without overflowing:
      // "922337203685477.5807" ends exactly at INT64_MAX.
      if (magnitude > (limit - digit) / 10) return std::nullopt;
      magnitude = magnitude * 10 + digit;
    }
    // For a negative value, 0 - magnitude wraps and the conversion gives the two's-complement
    // value, so 2^63 becomes INT64_MIN.
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  }
  const std::optional<long double> value = ParseExtended(text);
  if (!value) return std::nullopt;
  // Under the default rounding mode nearbyint rounds to nearest, ties to even: "1.23456" gives
  // 12345.6, which rounds to 12346, and "1e2" gives 1000000.
  const long double scaled = std::nearbyint(*value * 10000);
  // 2^63 is exact in long double; the range check keeps the conversion defined.
  if (!(scaled >= -0x1p63L && scaled < 0x1p63L)) return std::nullopt;
  return static_cast<int64_t>(scaled);
}

}  // namespace plat::internal
